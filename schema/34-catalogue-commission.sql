-- Commission rules per item and employee type. The editor writes both the
-- percentage and the amount of each order kind, so every reader works from
-- 提成方式 and the six figures.

-- Working tables of the commission console: the items that can get a rule
-- (rebuilt at each opening), the selected item's rules per employee type,
-- and the rule editor's copy of them. The two rule lists are copied into
-- each other by column position, so they keep one column order.
create table [临时提成项目] (
  [类别] text collate nocase,
  [编号] text collate nocase,
  [名称] text collate nocase,
  [单价] real default 0,
  [备注] text collate nocase
);
create table [临时销售提成1] (
  [序号] integer default 0,
  [员工类型] text collate nocase,
  [提成方式] text collate nocase,
  [轮单提成比例(%)] real default 0,
  [轮单提成金额] real default 0,
  [点单提成比例(%)] real default 0,
  [点单提成金额] real default 0,
  [其它提成比例(%)] real default 0,
  [其它提成金额] real default 0
);
create table [临时销售提成2] (
  [序号] integer default 0,
  [员工类型] text collate nocase,
  [提成方式] text collate nocase,
  [轮单提成比例(%)] real default 0,
  [轮单提成金额] real default 0,
  [点单提成比例(%)] real default 0,
  [点单提成金额] real default 0,
  [其它提成比例(%)] real default 0,
  [其它提成金额] real default 0
);

create table [销售提成设置] (
  [类别] text collate nocase,
  [编号] text collate nocase,
  [员工类型] text collate nocase,
  [提成方式] text collate nocase,
  [轮单提成比例(%)] real default 0,
  [轮单提成金额] real default 0,
  [点单提成比例(%)] real default 0,
  [点单提成金额] real default 0,
  [其它提成比例(%)] real default 0,
  [其它提成金额] real default 0,
  [提成形式] integer default 1,
  [提成结果] integer default 0,
  [轮单提成] real default 0,
  [点单提成] real default 0,
  [其它提成] real default 0
);
create index [销售提成设置_项目] on [销售提成设置]([类别],[编号],[员工类型]);

-- Top-up and renewal commission: the scheme in force (1 brackets, 2 flat
-- percentages) in one delivered row, and a bracket table per kind read in
-- table order.
create table [充值提成设置] (
  [充值方案] integer default 1,
  [充值提成] real default 0,
  [套餐提成] real default 0,
  [套餐储值提成] integer default 0
);
insert into [充值提成设置] values(1, 0, 0, 0);

create table [储值卡充值提成设置] (
  [编号] integer primary key autoincrement,
  [起始金额] real default 0,
  [结束金额] real default 0,
  [提成比率] real default 0
);

create table [套餐续费提成设置] (
  [编号] integer primary key autoincrement,
  [起始金额] real default 0,
  [结束金额] real default 0,
  [提成比率] real default 0
);
