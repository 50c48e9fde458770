-- What a sale leaves for customer care: one row per follow-up visit and
-- per nursing treatment that a service of the bill calls for. The due
-- dates are 'yyyy-mm-dd' texts; the reminder lists select a range of
-- them, and the follow-up console the sales of a period.

create table [会员回访] (
  [编号] integer primary key autoincrement,
  [会员卡号] text collate nocase,
  [项目编号] text collate nocase,
  [哪天做的] text collate nocase,
  [回访日期] text collate nocase,
  [回访描述] text collate nocase default '',
  [回访员工] text collate nocase default '',
  [标准回访日期] text collate nocase
);
create index [会员回访_会员卡号] on [会员回访]([会员卡号]);
create index [会员回访_标准回访日期] on [会员回访]([标准回访日期]);
create index [会员回访_哪天做的] on [会员回访]([哪天做的]);

create table [会员护理] (
  [编号] integer primary key autoincrement,
  [会员卡号] text collate nocase,
  [项目编号] text collate nocase,
  [哪天做的] text collate nocase,
  [标准护理日期] text collate nocase
);
create index [会员护理_会员卡号] on [会员护理]([会员卡号]);
create index [会员护理_标准护理日期] on [会员护理]([标准护理日期]);
