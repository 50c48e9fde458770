-- Statistics and reports: the one working list of its own.

-- The idle members: rebuilt whole by the member consumption statistics
-- (delete, then one row per idle member in card-number order), read by
-- its grid and report.
create table [会员最近消费] (
  [会员卡号] text collate nocase,
  [会员姓名] text collate nocase,
  [会员类型] text collate nocase,
  [性别] text collate nocase,
  [联系电话] text collate nocase,
  [会员生日] text collate nocase,
  [已消费金额] real default 0,
  [卡内余额] real default 0,
  [积分] integer default 0,
  [最后一次消费时间] text collate nocase
);
