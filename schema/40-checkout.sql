-- Consumption and checkout: the bills of the members and their lines.
-- A bill is told by its bill number; the front desk reads a member's
-- bills by card number, newest first, and the statistics by date.

-- One row per bill, posted (挂单 0) or held (挂单 1).
create table [会员消费] (
  [消费单号] text collate nocase,
  [会员卡号] text collate nocase,
  [消费日期] text collate nocase,
  [应收金额] real not null default 0,
  [实收金额] real not null default 0,
  [欠款金额] real not null default 0,
  [签单金额] real not null default 0,
  [现金] real not null default 0,
  [储值卡] real not null default 0,
  [支付宝] real not null default 0,
  [微信] real not null default 0,
  [信用卡] real not null default 0,
  [代金券] real not null default 0,
  [所得积分] integer not null default 0,
  [消费备注] text collate nocase default '',
  [操作员] text collate nocase default '',
  [挂单] integer not null default 0
);
create unique index [会员消费_消费单号] on [会员消费]([消费单号]);
create index [会员消费_会员卡号] on [会员消费]([会员卡号],[消费日期]);
create index [会员消费_消费日期] on [会员消费]([消费日期]);

-- One row per line of a bill: a service, a product or a package use.
-- 积分 is the line's own points (items with points of their own).
create table [消费明细] (
  [编号] integer primary key autoincrement,
  [消费单号] text collate nocase,
  [消费类型] text collate nocase,
  [项目编号] text collate nocase,
  [项目名称] text collate nocase,
  [员工] text collate nocase,
  [单价] real not null default 0,
  [数量] integer not null default 0,
  [总额] real not null default 0,
  [积分] real not null default 0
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
  [次数/数量] real default 0,
  [提成方式] text collate nocase,
  [点单方式] text collate nocase,
  [提成金额] real default 0,
  [操作员] text collate nocase,
  [说明] text collate nocase
);
create index [提成明细_日期] on [提成明细]([日期]);
