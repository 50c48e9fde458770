-- Promotions: a price rule per item and card type for a period. The rows
-- of one item are written together by one save; there is no key.

create table [促销设置] (
  [类别] text collate nocase,
  [编号] text collate nocase,
  [名称] text collate nocase,
  [会员类型] text collate nocase,
  [单价] real default 0,
  [优惠方式] text collate nocase,
  [优惠折扣] real default 1,
  [优惠金额] real default 0,
  [最终售价] real default 0,
  [日期] text collate nocase,
  [促销时间] text collate nocase,
  [促销方案] text collate nocase,
  [启用促销] integer default 0,
  [促销日期起] text collate nocase,
  [促销日期止] text collate nocase,
  [促销形式] integer default 1,
  [优惠形式] integer default 0,
  [优惠值] real default 0
);
create index [促销设置_项目] on [促销设置]([类别],[编号],[会员类型]);
-- The history lists the saves of a period.
create index [促销设置_日期] on [促销设置]([日期]);

-- Working tables of the promotion console: the selected item's rules per
-- card type, and the editor's copy of them. They are copied into each
-- other by column position, so they keep one column order.
create table [临时促销设置1] (
  [序号] integer default 0,
  [会员类型] text collate nocase,
  [单价] real default 0,
  [优惠方式] text collate nocase,
  [优惠折扣] real default 1,
  [优惠金额] real default 0,
  [最终售价] real default 0
);
create table [临时促销设置2] (
  [序号] integer default 0,
  [会员类型] text collate nocase,
  [单价] real default 0,
  [优惠方式] text collate nocase,
  [优惠折扣] real default 1,
  [优惠金额] real default 0,
  [最终售价] real default 0
);
