-- The catalogue's own lists: services, the five name lists that feed the
-- drop-down lists, employees and beds. Codes are unique (the dialogs test
-- them before an add; the index keeps the rule for every writer).

create table [服务项目] (
  [编号] integer primary key autoincrement,
  [项目编号] text collate nocase,
  [项目名称] text collate nocase,
  [所属类别] text collate nocase,
  [单价] real default 0,
  [底价] real default 0,
  [服务时间(分钟)] integer default 0,
  [禁用] integer default 0,
  [是否回访] integer default 0,
  [几天后回访] integer default 0,
  [是否护理] integer default 0,
  [几天护理一次] integer default 0,
  [备注] text collate nocase,
  [启用积分] integer default 0,
  [积分] real default 0
);
create unique index [服务项目_项目编号] on [服务项目]([项目编号]);
create index [服务项目_项目名称] on [服务项目]([项目名称]);
create index [服务项目_所属类别] on [服务项目]([所属类别]);

-- The five name lists: a database key first, the name second (the list
-- editor appends by position). Names may repeat.
create table [服务类别] (
  [编号] integer primary key autoincrement,
  [类别名称] text collate nocase
);
create index [服务类别_类别名称] on [服务类别]([类别名称]);

create table [产品类别] (
  [编号] integer primary key autoincrement,
  [类别名称] text collate nocase
);
create index [产品类别_类别名称] on [产品类别]([类别名称]);

create table [单位] (
  [编号] integer primary key autoincrement,
  [单位名称] text collate nocase
);
create index [单位_单位名称] on [单位]([单位名称]);

create table [员工类型] (
  [编号] integer primary key autoincrement,
  [类型名称] text collate nocase
);
create index [员工类型_类型名称] on [员工类型]([类型名称]);

create table [护理项目] (
  [编号] integer primary key autoincrement,
  [项目名称] text collate nocase
);
create index [护理项目_项目名称] on [护理项目]([项目名称]);

-- Staff: the employee code is the key that commission rows store.
create table [员工信息] (
  [员工编号] text collate nocase,
  [员工姓名] text collate nocase,
  [员工类型] text collate nocase,
  [员工电话] text collate nocase,
  [禁用] integer default 0,
  [备注] text collate nocase
);
create unique index [员工信息_员工编号] on [员工信息]([员工编号]);
create index [员工信息_员工姓名] on [员工信息]([员工姓名]);

-- Treatment beds, named everywhere by their seat number.
create table [床位信息] (
  [座号] text collate nocase,
  [备注] text collate nocase
);
create unique index [床位信息_座号] on [床位信息]([座号]);
