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

-- Stock notes: the daily counters that number them, their headers and
-- lines. Written only by a note's save, emptied only by the clean-up.
create table [入库单号] (
  [日期] text collate nocase,
  [单据号] text collate nocase
);
create index [入库单号_日期] on [入库单号]([日期]);

create table [出库单号] (
  [日期] text collate nocase,
  [单据号] text collate nocase
);
create index [出库单号_日期] on [出库单号]([日期]);

create table [单据汇总] (
  [单据号] text collate nocase,
  [日期] text collate nocase,
  [应付金额] real default 0,
  [实付金额] real default 0,
  [出入类型] text collate nocase,
  [业务类型] text collate nocase,
  [操作员] text collate nocase,
  [备注] text collate nocase
);
create index [单据汇总_单据号] on [单据汇总]([单据号]);
create index [单据汇总_日期] on [单据汇总]([日期]);

create table [单据明细] (
  [编号] integer primary key autoincrement,
  [单据号] text collate nocase,
  [产品编号] text collate nocase,
  [产品名称] text collate nocase,
  [单位] text collate nocase,
  [规格] text collate nocase,
  [单价] real default 0,
  [数量] real default 0,
  [金额] real default 0,
  [备注] text collate nocase,
  [变动前库存] real default 0
);
create index [单据明细_单据号] on [单据明细]([单据号]);

-- Goods customers leave with the parlour, and what they took out again.
create table [商品寄存] (
  [编号] integer primary key autoincrement,
  [寄存单号] text collate nocase,
  [卡号] text collate nocase,
  [客人姓名] text collate nocase,
  [联系电话] text collate nocase,
  [商品名称] text collate nocase,
  [数量] integer default 0,
  [剩余数量] integer default 0,
  [单位] text collate nocase,
  [寄存时间] text collate nocase,
  [有效期] text collate nocase,
  [操作员] text collate nocase,
  [备注] text collate nocase
);
create index [商品寄存_卡号] on [商品寄存]([卡号]);
create index [商品寄存_寄存单号] on [商品寄存]([寄存单号]);
create index [商品寄存_寄存时间] on [商品寄存]([寄存时间]);

create table [商品取出] (
  [编号] integer primary key autoincrement,
  [取出时间] text collate nocase,
  [寄存单号] text collate nocase,
  [卡号] text collate nocase,
  [客人姓名] text collate nocase,
  [联系电话] text collate nocase,
  [商品名称] text collate nocase,
  [取出数量] integer default 0,
  [剩余数量] integer default 0,
  [单位] text collate nocase,
  [寄存时间] text collate nocase,
  [操作员] text collate nocase,
  [备注] text collate nocase,
  [原编号] integer default 0
);
create index [商品取出_卡号] on [商品取出]([卡号]);
create index [商品取出_原编号] on [商品取出]([原编号]);

-- Working lists, each emptied and filled again by the window that shows it.
-- The lines of the stock note being entered, and those picked in one use
-- of the product picker; filled by position.
create table [临时货单] (
  [序号] integer default 0,
  [产品编号] text collate nocase,
  [产品名称] text collate nocase,
  [单位] text collate nocase,
  [规格] text collate nocase,
  [单价] real default 0,
  [数量] real default 0,
  [金额] real default 0,
  [备注] text collate nocase
);

create table [临时新增货单] (
  [序号] integer default 0,
  [产品编号] text collate nocase,
  [产品名称] text collate nocase,
  [单位] text collate nocase,
  [规格] text collate nocase,
  [单价] real default 0,
  [数量] real default 0,
  [金额] real default 0,
  [备注] text collate nocase
);

-- One row per note line of the period last asked for.
create table [库存变动明细] (
  [日期] text collate nocase,
  [产品编号] text collate nocase,
  [产品名称] text collate nocase,
  [单位] text collate nocase,
  [规格] text collate nocase,
  [变动说明] text collate nocase,
  [业务类型] text collate nocase,
  [增加库存] real default 0,
  [减少库存] real default 0,
  [变动前库存] real default 0,
  [备注] text collate nocase
);

-- The parts of the kit being edited.
create table [临时套装产品] (
  [产品编号] text collate nocase,
  [产品名称] text collate nocase,
  [数量] real default 0,
  [价值] real default 0
);

-- The items of the deposit ticket being entered.
create table [临时寄存商品] (
  [产品名称] text collate nocase,
  [单位] text collate nocase,
  [寄存数量] integer default 0,
  [有效期] text collate nocase,
  [添加时间] text collate nocase
);
