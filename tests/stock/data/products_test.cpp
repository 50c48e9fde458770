// The product editor's save and the delete of a product.
#include "stock/data/products.h"
#include "stock/data/refusal.h"
#include "support/data/dataenv.h"

namespace {
// Runs the save and delete functions of the product data layer straight against the test database,
// without windows. Tests build a record with product(), pass it with the connection from c(), and
// read the tables back as one concatenated string. Refusals arrive as stock::Refused exceptions,
// so ADD_FAILURE after a call catches one that went through.
class ProductTest : public testenv::DataTest {
protected:
    db::Connection& c() { return dm_->mainADOC; }
    stock::ProductRecord product(const QString& code, bool kit = false)
    {
        stock::ProductRecord r;
        r.code = code;
        r.name = "产品" + code;
        r.unit = "瓶";
        r.purchasePrice = 6;
        r.salePrice = 10;
        r.floorPrice = 7;
        r.kit = kit;
        return r;
    }
};

TEST_F(ProductTest, AddStartsWithoutStockAndModifyKeepsTheFigures)
{
    stock::SaveProduct(c(), product("A"), true);
    // The cost price of a new product comes from its purchase price, 6. Real columns print as 0.0
    // and integer columns as 0, so the string also pins the column types.
    EXPECT_EQ(scalar("select [库存数量]||'/'||[库存总价]||'/'||[成本价]||'/'||[禁用]||'/'||[启用积分]||'/'||[积分] "
                     "from [产品信息] where [产品编号]='A'").toString(),
              "0.0/0.0/6.0/0/0/0");
    try {
        // The code differs from the stored one in case alone and still counts as a duplicate.
        stock::SaveProduct(c(), product("a"), true);
        ADD_FAILURE();
    } catch (const stock::Refused& r) {
        EXPECT_EQ(r.text(), "重复的产品编号！");
    }
    exec("update [产品信息] set [库存数量]=5,[库存总价]=40,[成本价]=8,[禁用]=1,[积分]=3");
    stock::ProductRecord r = product("A");
    r.name = "新名";
    r.purchasePrice = 9;
    // The new purchase price 9 is stored, but the cost stays 8, because the cost belongs to the
    // stock already held (5 pieces worth 40).
    stock::SaveProduct(c(), r, false);
    EXPECT_EQ(scalar("select [产品名称]||'/'||[进价]||'/'||[库存数量]||'/'||[库存总价]||'/'||[成本价]||'/'||[禁用]||'/'||[积分] "
                     "from [产品信息]").toString(),
              "新名/9.0/5.0/40.0/8.0/1/3");
}

TEST_F(ProductTest, KitPartsAreReplacedWholeAndValuedAtTheSalePrice)
{
    stock::SaveProduct(c(), product("A"), true);
    // Parts are collected without a kit code and are bound to K by the save below, so leftovers
    // have to be cleared first.
    stock::ClearKitParts(c());
    EXPECT_TRUE(stock::AddKitPart(c(), "A", "产品A", 2, 10));
    EXPECT_TRUE(stock::AddKitPart(c(), "B", "产品B", 1, 5.5));
    // A repeated part is turned down, not added up: A keeps quantity 2.
    EXPECT_FALSE(stock::AddKitPart(c(), "A", "产品A", 1, 10));
    stock::SaveProduct(c(), product("K", true), true);
    const stock::KitTotals t = stock::LoadKitParts(c(), "K");
    // 2 + 1 pieces, and 2 x 10 + 1 x 5.5 = 25.5.
    EXPECT_EQ(stock::kitSummary(t), "  由 3 件产品组成套装，总价值 25.5 元");
    EXPECT_EQ(scalar("select group_concat([产品编号]||[价值],',') from [套装产品] where [套装编号]='K'").toString(),
              "A20.0,B5.5");
    // Unticking the kit removes its parts.
    stock::SaveProduct(c(), product("K"), false);
    EXPECT_EQ(scalar("select count(*) from [套装产品]").toInt(), 0);
}

TEST_F(ProductTest, AProductInUseIsNotDeleted)
{
    for (const char* code : {"A", "B", "C", "D"}) stock::SaveProduct(c(), product(code), true);
    exec("insert into [套装产品]([套装编号],[产品编号]) values('D','A'),('D','D')");
    // B has one piece left to collect and is blocked by it. The deposit of C is used up, so C has
    // to be refused for its note line instead.
    exec("insert into [商品寄存]([商品名称],[数量],[剩余数量]) values('产品B',2,1),('产品C',2,0)");
    exec("insert into [单据明细]([单据号],[产品编号]) values('RK1','C')");
    struct Case { const char* code; QString why; };
    const Case cases[] = {
        {"A", "该产品是套装组合产品的组成部分，不能删除，可以将其禁用！"},
        {"B", "该产品还有顾客寄存的商品未取出，不能删除，可以将其禁用！"},
        {"C", "该产品已有入库或出库单据，不能删除，可以将其禁用！"},
    };
    for (const Case& k : cases) {
        try {
            stock::DeleteProduct(c(), k.code);
            ADD_FAILURE() << k.code;
        } catch (const stock::Refused& r) {
            EXPECT_EQ(r.text(), k.why) << k.code;
        }
    }
    // A kit that is not itself a part goes with its own parts.
    stock::DeleteProduct(c(), "D");
    EXPECT_EQ(scalar("select group_concat([产品编号]) from [产品信息]").toString(), "A,B,C");
    EXPECT_EQ(scalar("select count(*) from [套装产品]").toInt(), 0);
}
}
