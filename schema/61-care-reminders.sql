-- The members' own reminders and the five reminder lists.

-- One row per custom reminder of a member. 提醒类型1 is the position of
-- the kind (0 one-off, 1 daily, 2 monthly, 3 yearly), 提醒类型 its name;
-- 提醒时间 is written in the form of its kind and compared as text.
create table [事件提醒] (
  [编号] integer primary key autoincrement,
  [会员卡号] text collate nocase,
  [提醒类型1] integer default 0,
  [提醒类型] text collate nocase,
  [提醒时间] text collate nocase,
  [提醒内容] text collate nocase
);
create index [事件提醒_会员卡号] on [事件提醒]([会员卡号]);

-- The reminder lists: scratch tables emptied and refilled by every build.
-- Rows are inserted by column position, so the column order is fixed.
-- 编号 repeats the key of the row the reminder comes from.
create table [临时生日提醒] (
  [会员卡号] text collate nocase,
  [会员姓名] text collate nocase,
  [联系电话] text collate nocase,
  [会员生日] text collate nocase,
  [提醒内容] text collate nocase
);

create table [临时到期提醒] (
  [会员卡号] text collate nocase,
  [会员姓名] text collate nocase,
  [联系电话] text collate nocase,
  [到期日期] text collate nocase,
  [提醒内容] text collate nocase
);

create table [临时回访提醒] (
  [编号] integer default 0,
  [会员卡号] text collate nocase,
  [会员姓名] text collate nocase,
  [联系电话] text collate nocase,
  [回访日期] text collate nocase,
  [项目名称] text collate nocase,
  [提醒内容] text collate nocase
);

create table [临时护理提醒] (
  [编号] integer default 0,
  [会员卡号] text collate nocase,
  [会员姓名] text collate nocase,
  [联系电话] text collate nocase,
  [护理日期] text collate nocase,
  [项目名称] text collate nocase,
  [提醒内容] text collate nocase
);

create table [临时自定义提醒] (
  [编号] integer default 0,
  [会员卡号] text collate nocase,
  [会员姓名] text collate nocase,
  [联系电话] text collate nocase,
  [提醒类型] text collate nocase,
  [提醒时间] text collate nocase,
  [提醒内容] text collate nocase
);
