-- Members and cards: the member record and what hangs off its card
-- number (package uses, photos, nursing plan), the three member ledgers,
-- the card types and the option lists of the health profile.
-- The card number is the only link between a member and its rows, so
-- every table that carries it has an index on it.

-- One row per card number. Prospects (card type "意向会员") and the
-- walk-in row "00000" live here too. The member list lays its grid out
-- by column position, so the column order is fixed.
create table [会员信息] (
  [编号] integer primary key autoincrement,
  [会员卡号] text collate nocase,
  [会员姓名] text collate nocase,
  [性别] text collate nocase,
  [会员类型] text collate nocase,
  [卡内余额] real default 0,
  [已消费金额] real default 0,
  [积分] integer default 0,
  [身高(cm)] integer default 0,
  [体重(kg)] real default 0,
  [年龄] integer default 0,
  [会员生日] text collate nocase default '00-00',
  [永久会员] integer default 0,
  [到期日期] text collate nocase,
  [售价] real default 0,
  [禁用] integer default 0,
  [联系电话] text collate nocase,
  [地址] text collate nocase,
  [办理时间] text collate nocase,
  [备注] text collate nocase,
  [套餐编号] text collate nocase,
  [皮肤状况] text collate nocase,
  [减肥情况] text collate nocase,
  [会员密码] text collate nocase,
  [会员顾问] text collate nocase,
  [信息来源] text collate nocase,
  [腰围开始] real default 0,
  [腰围结束] real default 0,
  [腹围开始] real default 0,
  [腹围结束] real default 0,
  [臂围左开始] real default 0,
  [臂围左结束] real default 0,
  [臂围右开始] real default 0,
  [臂围右结束] real default 0,
  [臀围开始] real default 0,
  [臀围结束] real default 0,
  [腿围左开始] real default 0,
  [腿围左结束] real default 0,
  [腿围右开始] real default 0,
  [腿围右结束] real default 0,
  [余额累计] real default 0,
  [累计交费] real default 0,
  [最后一次消费时间] text collate nocase
);
-- Equality of card numbers ignores Latin case, as every look-up does.
create unique index [会员信息_会员卡号] on [会员信息]([会员卡号]);
create index [会员信息_会员姓名] on [会员信息]([会员姓名]);
create index [会员信息_会员类型] on [会员信息]([会员类型]);
create index [会员信息_办理时间] on [会员信息]([办理时间]);
-- The daily reminders pick birthdays and expiries by range.
create index [会员信息_会员生日] on [会员信息]([会员生日]);
create index [会员信息_到期日期] on [会员信息]([到期日期]);

-- Remaining package uses, one row per member and service item.
create table [会员套餐] (
  [编号] integer primary key autoincrement,
  [会员卡号] text collate nocase,
  [项目编号] text collate nocase,
  [剩余次数] integer default 0,
  [周期(天)] integer default 0,
  [备注] text collate nocase
);
create index [会员套餐_会员卡号] on [会员套餐]([会员卡号],[项目编号]);

-- Only the paths of the image files are kept; the files stay on disk.
create table [会员照片] (
  [会员卡号] text collate nocase,
  [序号] integer default 0,
  [照片路径] text collate nocase,
  [简要说明] text collate nocase,
  [详细说明] text collate nocase
);
create index [会员照片_会员卡号] on [会员照片]([会员卡号],[序号]);

create table [会员护理计划] (
  [会员卡号] text collate nocase,
  [护理项目名称] text collate nocase,
  [护理内容] text collate nocase
);
create index [会员护理计划_会员卡号] on [会员护理计划]([会员卡号]);

-- Working copy of the plan while the member dialog is open. The sequence
-- number is the count of lines before the line was added; it may repeat
-- after a deletion, so it is no key.
create table [临时护理计划] (
  [序号] integer default 0,
  [护理项目名称] text collate nocase,
  [护理内容] text collate nocase
);

-- The three ledgers carry no key column of their own: the front desk shows
-- them whole and lays the grids out by position. A single row (the one
-- redemption an undo deletes) is told apart by SQLite's rowid.
-- Writers never leave a column Null: unused numbers are 0, texts ''; the
-- amounts and counts refuse a Null outright.
create table [会员交费] (
  [会员卡号] text collate nocase,
  [交费日期] text collate nocase,
  [交费类型] text collate nocase,
  [应付金额] real not null default 0,
  [实付金额] real not null default 0,
  [赠送金额] real not null default 0,
  [优惠金额] real not null default 0,
  [实际到账] real not null default 0,
  [欠款金额] real not null default 0,
  [现金] real not null default 0,
  [信用卡] real not null default 0,
  [代金券] real not null default 0,
  [储值卡] real not null default 0,
  [经办员工] text collate nocase default '',
  [操作员] text collate nocase default '',
  [支付宝] real not null default 0,
  [微信] real not null default 0,
  [备注] text collate nocase default ''
);
create index [会员交费_会员卡号] on [会员交费]([会员卡号],[交费日期]);
create index [会员交费_交费日期] on [会员交费]([交费日期]);
-- The till figures of a period read only this index.
create index [会员交费_收款] on [会员交费]([交费日期],[现金],[信用卡],[代金券],[支付宝],[微信],[操作员]);

create table [会员余额变动] (
  [会员卡号] text collate nocase,
  [变动日期] text collate nocase,
  [变动类型] text collate nocase,
  [项目名称] text collate nocase default '',
  [余额增加] real not null default 0,
  [余额减少] real not null default 0,
  [次数增加] integer not null default 0,
  [次数减少] integer not null default 0,
  [当时卡内余额] real not null default 0,
  [当时剩余次数] integer not null default 0,
  [操作员] text collate nocase default '',
  [备注] text collate nocase default ''
);
create index [会员余额变动_会员卡号] on [会员余额变动]([会员卡号],[变动日期]);
create index [会员余额变动_变动日期] on [会员余额变动]([变动日期]);

create table [会员积分管理] (
  [会员卡号] text collate nocase,
  [变动日期] text collate nocase,
  [变动类型] text collate nocase,
  [积分增加] integer not null default 0,
  [积分减少] integer not null default 0,
  [剩余积分] integer not null default 0,
  [操作员] text collate nocase default '',
  [备注] text collate nocase default ''
);
create index [会员积分管理_会员卡号] on [会员积分管理]([会员卡号],[变动日期]);
create index [会员积分管理_变动日期] on [会员积分管理]([变动类型],[变动日期]);

-- Card types. 编号 is the item number of a card type in commission rules.
create table [会员卡信息] (
  [编号] integer primary key autoincrement,
  [会员卡名称] text collate nocase,
  [卡内金额] real default 0,
  [售价] real default 0,
  [服务折扣] real default 1,
  [产品折扣] real default 1,
  [禁用] integer default 0,
  [备注] text collate nocase
);
create unique index [会员卡信息_会员卡名称] on [会员卡信息]([会员卡名称]);

-- Option lists of the body-condition picker; the row order is the order
-- of the options, so they are read without an order by.
create table [皮肤之类型] ([名称] text collate nocase);
create table [皮肤之观察] ([名称] text collate nocase);
create table [皮肤之面疮] ([名称] text collate nocase);
create table [皮肤之皱纹] ([名称] text collate nocase);
create table [皮肤之毛孔] ([名称] text collate nocase);
create table [皮肤之过敏] ([名称] text collate nocase);

-- Seed rows.
-- The type "意向会员"; it cannot be deleted and the lists
-- that choose a card type for a member leave it out.
insert into [会员卡信息]([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注])
  values('意向会员', 0, 0, 1, 1, 0, '');

-- The walk-in customers' row. It is not disabled: the lists of members
-- leave it out by the condition [会员卡号]<>'00000', not by [禁用]. Its
-- sales book no points and no stored value.
insert into [会员信息]([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],
    [身高(cm)],[体重(kg)],[年龄],[会员生日],[永久会员],[到期日期],[售价],[禁用],[联系电话],[地址],
    [办理时间],[备注],[套餐编号],[皮肤状况],[减肥情况],[会员密码],[会员顾问],[信息来源],
    [余额累计],[累计交费],[最后一次消费时间])
  values('00000', '散客', '女', '无', 0, 0, 0,
    0, 0, 0, '00-00', 1, null, 0, 0, '', '',
    strftime('%Y-%m-%d %H:%M:%S','now','localtime'), '', '无', '', '', '', '', '',
    0, 0, null);
