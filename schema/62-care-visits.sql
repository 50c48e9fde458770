-- Free-form follow-ups and appointments.

create table [回访信息] (
  [编号] integer primary key autoincrement,
  [会员卡号] text collate nocase,
  [回访日期] text collate nocase,
  [回访描述] text collate nocase,
  [回访员工] text collate nocase
);
create index [回访信息_会员卡号] on [回访信息]([会员卡号]);

create table [预约信息] (
  [编号] integer primary key autoincrement,
  [技师编号] text collate nocase,
  [会员卡号] text collate nocase,
  [状态] text collate nocase,
  [预约日期] text collate nocase,
  [预约日期1] text collate nocase,
  [预约时间] text collate nocase,
  [预约时间1] text collate nocase,
  [开始时间] text collate nocase,
  [结束时间] text collate nocase,
  [项目编号] text collate nocase,
  [预约床位] text collate nocase,
  [预约说明] text collate nocase,
  [备注] text collate nocase
);
create index [预约信息_会员卡号] on [预约信息]([会员卡号]);
create index [预约信息_预约日期1] on [预约信息]([预约日期1]);

-- The two appointment boards: one row per active employee and per bed,
-- rebuilt for a date and a time window. Filled by column name.
create table [临时预约技师] (
  [编号] integer default 0,
  [技师编号] text collate nocase,
  [技师] text collate nocase,
  [状态] text collate nocase,
  [会员卡号] text collate nocase,
  [预约会员] text collate nocase,
  [预约时间] text collate nocase,
  [项目编号] text collate nocase,
  [预约项目] text collate nocase,
  [预约床位] text collate nocase,
  [备注] text collate nocase
);

create table [临时预约床位] (
  [编号] integer default 0,
  [床位] text collate nocase,
  [状态] text collate nocase,
  [会员卡号] text collate nocase,
  [预约会员] text collate nocase,
  [预约时间] text collate nocase,
  [项目编号] text collate nocase,
  [预约项目] text collate nocase,
  [技师编号] text collate nocase,
  [预约技师] text collate nocase,
  [备注] text collate nocase
);
