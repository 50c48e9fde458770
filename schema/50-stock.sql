-- Products and kits: the product master shared by the sale, the stock
-- notes, the deposits and the statistics. Grids read the product table
-- with select * and address its columns by position.

create table [产品信息] (
  [编号] integer primary key autoincrement,
  [产品编号] text collate nocase,
  [产品名称] text collate nocase,
  [类别] text collate nocase,
  [条码] text collate nocase,
  [单位] text collate nocase,
  [规格] text collate nocase,
  [进价] real default 0,
  [售价] real default 0,
  [成本价] real default 0,
  [底价] real default 0,
  [库存数量] real default 0,
  [库存总价] real default 0,
  [禁用] integer default 0,
  [套装组合] integer default 0,
  [备注] text collate nocase,
  -- A product with its own points earns quantity x points per sale, and
  -- its amount stays out of the amount-based points.
  [启用积分] integer default 0,
  [积分] integer default 0
);
create unique index [产品信息_产品编号] on [产品信息]([产品编号]);
-- Barcodes may repeat or be empty; the first match is taken.
create index [产品信息_条码] on [产品信息]([条码]);
create index [产品信息_产品名称] on [产品信息]([产品名称]);

-- The parts of a kit, rewritten whole by the product editor's save.
create table [套装产品] (
  [套装编号] text collate nocase,
  [产品编号] text collate nocase,
  [产品名称] text collate nocase,
  [数量] real default 0,
  [价值] real default 0
);
create index [套装产品_套装编号] on [套装产品]([套装编号],[产品编号]);
