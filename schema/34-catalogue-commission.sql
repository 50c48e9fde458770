-- Commission rules per item and employee type. The editor writes both the
-- percentage and the amount of each order kind, so every reader works from
-- 提成方式 and the six figures.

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
