-- Packages: bundles of service uses sold at one price, their lines, and
-- the working lists the package, renewal and return windows edit. The
-- working lists have no key column: their windows fill them by column
-- position, so the column order is part of each table.

-- One row per package. The largest 编号 marks the package added last,
-- which the proposal of the next package code continues from.
create table [套餐信息] (
  [编号] integer primary key autoincrement,
  [套餐编号] text collate nocase,
  [套餐名称] text collate nocase,
  [售价] real default 0,
  [有效期(天)] integer default 0,
  [禁用] integer default 0,
  [所包含的服务项目] text collate nocase,
  [备注] text collate nocase
);
create unique index [套餐信息_套餐编号] on [套餐信息]([套餐编号]);
create index [套餐信息_套餐名称] on [套餐信息]([套餐名称]);

-- One row per package and service; the package window replaces a
-- package's lines as a whole at every save.
create table [套餐明细] (
  [套餐编号] text collate nocase,
  [项目编号] text collate nocase,
  [原价] real default 0,
  [服务次数] integer default 0,
  [优惠价] real default 0,
  [合计] real default 0,
  [周期] integer default 0,
  [备注] text collate nocase
);
create index [套餐明细_套餐编号] on [套餐明细]([套餐编号],[项目编号]);
create index [套餐明细_项目编号] on [套餐明细]([项目编号]);

-- Lines of the package open in the package window.
create table [临时套餐明细] (
  [项目编号] text collate nocase,
  [项目名称] text collate nocase,
  [所属类别] text collate nocase,
  [原价] real default 0,
  [服务次数] integer default 0,
  [优惠价] real default 0,
  [合计] real default 0,
  [周期] integer default 0,
  [备注] text collate nocase
);

-- The renewal basket: the member's package items and what is bought now.
create table [临时套餐续费] (
  [项目编号] text collate nocase,
  [项目名称] text collate nocase,
  [所属类别] text collate nocase,
  [剩余次数] integer default 0,
  [原价] real default 0,
  [本次(次)] integer default 0,
  [优惠价] real default 0,
  [周期] integer default 0,
  [合计] real default 0,
  [实收] real default 0,
  [备注] text collate nocase
);

-- The return basket: the member's package items and the uses given back.
create table [临时退套餐] (
  [项目编号] text collate nocase,
  [项目名称] text collate nocase,
  [所属类别] text collate nocase,
  [本次所退次数] integer default 0,
  [剩余次数] integer default 0,
  [原价] real default 0,
  [优惠价] real default 0,
  [周期] integer default 0,
  [合计] real default 0,
  [备注] text collate nocase
);
