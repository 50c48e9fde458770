-- Consumption and checkout: the bills of the members and their lines.
-- A bill is told by its bill number; the front desk reads a member's
-- bills by card number, newest first, and the statistics by date.

-- One row per bill, posted (挂单 0) or held (挂单 1).
create table [会员消费] (
  [消费单号] text collate nocase,
  [会员卡号] text collate nocase,
  [消费日期] text collate nocase,
  [优惠前] real not null default 0,
  [优惠金额] real not null default 0,
  [应收金额] real not null default 0,
  [签单金额] real not null default 0,
  [实收金额] real not null default 0,
  [现金] real not null default 0,
  [储值卡] real not null default 0,
  [支付宝] real not null default 0,
  [微信] real not null default 0,
  [信用卡] real not null default 0,
  [代金券] real not null default 0,
  [欠款金额] real not null default 0,
  [签单人] text collate nocase default '',
  [所得积分] integer not null default 0,
  [操作员] text collate nocase default '',
  [消费备注] text collate nocase default '',
  [挂单] integer not null default 0
);
create unique index [会员消费_消费单号] on [会员消费]([消费单号]);
create index [会员消费_会员卡号] on [会员消费]([会员卡号],[消费日期]);
create index [会员消费_消费日期] on [会员消费]([消费日期]);
-- The till figures of a period read only this index: the date range with
-- the six means and the operator, never the bill rows themselves.
create index [会员消费_收款] on [会员消费]([消费日期],[现金],[储值卡],[信用卡],[代金券],[支付宝],[微信],[操作员]);

-- One row per line of a bill: a service, a product or a package use.
-- 积分 is the line's own points (items with points of their own);
-- 原编号 is the basket line's key, under which its staff stay in
-- 临时员工提成2.
create table [消费明细] (
  [编号] integer primary key autoincrement,
  [消费单号] text collate nocase,
  [消费类型] text collate nocase,
  [项目编号] text collate nocase,
  [项目名称] text collate nocase,
  [原价] real not null default 0,
  [折扣] real not null default 1,
  [单价] real not null default 0,
  [数量] integer not null default 0,
  [总额] real not null default 0,
  [床位] text collate nocase default '',
  [积分] integer not null default 0,
  [员工] text collate nocase default '',
  [原编号] integer not null default 0,
  [促销方案] text collate nocase default ''
);
create index [消费明细_消费单号] on [消费明细]([消费单号]);

-- The commission ledger: one row per earning employee and item. It has no
-- card number, so a member's delete or renumbering leaves it alone.
create table [提成明细] (
  [员工编号] text collate nocase,
  [日期] text collate nocase,
  [提成类型] text collate nocase,
  [项目编号] text collate nocase,
  [项目名称] text collate nocase,
  [业绩] real default 0,
  [次数/数量] integer default 0,
  [提成方式] text collate nocase,
  [点单方式] text collate nocase,
  [提成金额] real default 0,
  [操作员] text collate nocase,
  [说明] text collate nocase
);
create index [提成明细_日期] on [提成明细]([日期]);

-- Document numbers handed out, so that a number is never issued twice in
-- a day even when its document is deleted again (a held bill dropped).
create table [已发单号] (
  [单据号] text collate nocase
);
create unique index [已发单号_单据号] on [已发单号]([单据号]);

-- The basket of the sale window. The line ids are AUTOINCREMENT, so they
-- are never handed out again while the database lives: the staff rows of
-- a line (临时员工提成2) stay behind under its id after the sale.
create table [临时消费服务] (
  [编号] integer primary key autoincrement,
  [项目编号] text collate nocase,
  [项目名称] text collate nocase,
  [原价] real default 0,
  [折扣] real default 1,
  [优惠价] real default 0,
  [次数] integer default 0,
  [合计] real default 0,
  [积分] integer default 0,
  [床位] text collate nocase default '',
  [促销方案] text collate nocase default '',
  [服务时间] text collate nocase default '',
  [启用积分] integer default 0,
  [单位积分] integer default 0,
  [员工] text collate nocase default '',
  [几天后回访] integer default 0,
  [几天护理一次] integer default 0,
  [原编号] integer default 0,
  [底价] real default 0
);

create table [临时消费产品] (
  [编号] integer primary key autoincrement,
  [产品编号] text collate nocase,
  [产品名称] text collate nocase,
  [原价] real default 0,
  [折扣] real default 1,
  [优惠价] real default 0,
  [数量] integer default 0,
  [合计] real default 0,
  [积分] integer default 0,
  [套装] integer default 0,
  [促销方案] text collate nocase default '',
  [启用积分] integer default 0,
  [单位积分] integer default 0,
  [员工] text collate nocase default '',
  [库存数量] real default 0,
  [原编号] integer default 0,
  [底价] real default 0
);

create table [临时消费套餐] (
  [编号] integer primary key autoincrement,
  [项目编号] text collate nocase,
  [项目名称] text collate nocase,
  [卡内剩余次数] integer default 0,
  [本次消费次数] integer default 0,
  [床位] text collate nocase default '',
  [服务时间] integer default 0,
  [单价] real default 0,
  [员工] text collate nocase default '',
  [原编号] integer default 0
);

-- The staff list of the line dialog that is open.
create table [临时员工提成1] (
  [员工编号] text collate nocase,
  [员工姓名] text collate nocase,
  [员工类型] text collate nocase,
  [提成方式] text collate nocase,
  [点单方式] text collate nocase,
  [提成比例(%)] real default 0,
  [提成金额] real default 0
);

-- The staff of every basket line, by kind and line key; kept after the
-- sale for the lines of held bills.
create table [临时员工提成2] (
  [类别] text collate nocase,
  [编号] integer default 0,
  [员工编号] text collate nocase,
  [员工姓名] text collate nocase,
  [员工类型] text collate nocase,
  [提成方式] text collate nocase,
  [点单方式] text collate nocase,
  [提成比例(%)] real default 0,
  [提成金额] real default 0
);
create index [临时员工提成2_行] on [临时员工提成2]([类别],[编号],[员工编号]);

-- The rules grid of the staff dialog: one row per employee type.
create table [临时销售提成3] (
  [序号] integer default 0,
  [员工类型] text collate nocase,
  [提成方式] text collate nocase,
  [单价] real default 0,
  [轮单提成比例(%)] real default 0,
  [轮单提成金额] real default 0,
  [点单提成比例(%)] real default 0,
  [点单提成金额] real default 0,
  [其它提成比例(%)] real default 0,
  [其它提成金额] real default 0
);

-- The lines of the last receipt printed.
create table [临时结账单] (
  [编号] integer default 0,
  [项目名称] text collate nocase,
  [员工] text collate nocase,
  [单价] text collate nocase default '',
  [次数] text collate nocase default '',
  [合计] text collate nocase default '',
  [剩余次数] text collate nocase default ''
);
