-- Working list of the points-per-item window: every service and product
-- that is not disabled, refilled from the two item tables at each
-- opening. The grid shows these seven columns in this order; rows are
-- edited in place and found again by rowid.
create table [临时积分设置] (
  [类型] text collate nocase,
  [编号] text collate nocase,
  [名称] text collate nocase,
  [单价] real default 0,
  [每消费一件可以积多少分] integer default 0,
  [启用] integer default 0,
  [备注] text collate nocase
);
