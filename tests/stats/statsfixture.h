// A small parlour day for the statistics tests: payments and bills of
// 2024-05-15 around the shift start, the day's edges and a held bill, so
// that every sum can be computed again from these rows by hand.
#pragma once
#include "platform/db/db.h"

#include <QString>
#include <vector>

namespace statsfixture {

// One row of 会员交费, filled by position. The amounts are all doubles, so a swapped pair would
// compile unnoticed, and their order differs from Bill: here credit and voucher come before alipay
// and wechat, and stored comes after them.
struct Payment {
    const char* card;
    const char* date;
    const char* kind;
    double cash, credit, voucher, alipay, wechat, stored, debt, discount, due;
    const char* op;
    const char* employee;
};
// One row of 会员消费, also filled by position. held is 1 for a bill put on hold and goes into 挂单.
struct Bill {
    const char* no;
    const char* card;
    const char* date;
    double cash, stored, alipay, wechat, credit, voucher, due;
    int held;
    const char* op;
};

// The dates sit on the borders that the tests check: exactly at the shift start, in the last
// second of the day and in the last second of the day before. There is also a refund with negative
// cash, and a row with 66.6 due but no money in any column, which must add nothing to a sum.
// Changing an amount here changes the expected figures in the window tests.
inline const std::vector<Payment>& payments()
{
    // Built at the first call and then shared by reference, so callers get the rows as const.
    static const std::vector<Payment> rows = {
        {"M1", "2024-05-15 08:00:00", "储值卡交费", 100, 0, 0, 0, 0, 0, 0, 0, 100, "甲", "王师傅"},
        {"M2", "2024-05-15 12:30:00", "储值卡交费", 0, 0, 0, 50.1, 20.2, 0, 30, 0, 100.3, "乙", "李师傅"},
        {"M1", "2024-05-15 13:00:00", "储值卡退费", -40, 0, 0, 0, 0, 0, 0, 0, -40, "甲", ""},
        {"M3", "2024-05-15 23:59:59", "套餐续费", 0, 200, 10, 0, 0, 99, 0, 5, 215, "甲", "王师傅"},
        {"M2", "2024-05-14 23:59:59", "套餐续费", 7, 0, 0, 0, 0, 0, -2.5, 0, 7, "乙", ""},
        {"M4", "2024-05-15 09:30:00", "套餐续费", 0, 0, 0, 0, 0, 0, 0, 0, 66.6, "乙", ""},
    };
    return rows;
}

// The held bill has 50 due and nothing paid, and the bill of 2024-05-16 00:00:00 lies just past
// the day, with 999 so that it would stand out in any sum. In the others the means of payment add
// up to due, as 30 + 45.5 = 75.5 in the first. The rows are not in date order, so code that relies
// on insertion order shows up.
inline const std::vector<Bill>& bills()
{
    static const std::vector<Bill> rows = {
        {"XF202405150001", "M1", "2024-05-15 09:00:00", 30, 45.5, 0, 0, 0, 0, 75.5, 0, "甲"},
        {"XF202405150002", "M2", "2024-05-15 10:00:00", 0, 0, 0.2, 0.1, 0, 0, 0.3, 0, "乙"},
        {"XF202405150003", "M1", "2024-05-15 11:00:00", 0, 0, 0, 0, 0, 0, 50, 1, "甲"},
        {"XF202405150004", "00000", "2024-05-15 17:00:00", 60, 0, 0, 0, 15, 5, 80, 0, "甲"},
        {"XF202405160001", "M3", "2024-05-16 00:00:00", 999, 0, 0, 0, 0, 0, 999, 0, "乙"},
        {"XF202405150005", "M1", "2024-05-15 15:00:00", 12.25, 0, 0, 0, 0, 0, 12.25, 0, "乙"},
    };
    return rows;
}

// Members, services, products and the rows above.
inline void fill(db::Connection& c)
{
    // Some names overlap on purpose of the data: F01 and F03 are both 足疗 but in different
    // categories, and one member's name begins with another's, so grouping or searching by name
    // alone gives other results than by code. Card 00000 is updated and not inserted, so its row
    // must already exist; otherwise the update changes nothing.
    c.execScript(QStringLiteral(
        "insert into [会员卡信息]([会员卡名称]) values('金卡'),('银卡');"
        "insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[性别],[联系电话],[积分],[禁用],[最后一次消费时间]) values"
        "('M1','张三','金卡','女','13900000001',120,0,'2024-05-15 15:00:00'),"
        "('M2','李四','银卡','男','13900000002',30,0,'2024-05-08 23:00:00'),"
        "('M3','张三丰','金卡','男','13900000003',0,0,null),"
        "('M4','王五','银卡','女','13900000004',5,1,null);"
        "update [会员信息] set [最后一次消费时间]='2024-05-15 17:00:00' where [会员卡号]='00000';"
        "insert into [服务类别]([类别名称]) values('足部'),('按摩');"
        "insert into [产品类别]([类别名称]) values('护肤'),('面部');"
        "insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价]) values"
        "('F01','足疗','足部',88),('F02','推拿','按摩',120),('F03','足疗','按摩',60);"
        "insert into [产品信息]([产品编号],[产品名称],[类别],[成本价]) values('P01','精油','护肤',6.5),('P02','面膜','面部',20);"));
    // The Chinese texts are UTF-8 char pointers and go through fromUtf8; card and date are plain
    // ASCII.
    for (const Payment& p : payments())
        c.exec(QStringLiteral("insert into [会员交费]([会员卡号],[交费日期],[交费类型],[应付金额],[现金],[信用卡],[代金券],"
                              "[支付宝],[微信],[储值卡],[欠款金额],[优惠金额],[操作员],[经办员工]) "
                              "values(:k,:d,:t,:due,:xj,:xyk,:djq,:zfb,:wx,:czk,:qk,:yh,:czy,:jb)"),
               {{"k", p.card}, {"d", p.date}, {"t", QString::fromUtf8(p.kind)}, {"due", p.due}, {"xj", p.cash},
                {"xyk", p.credit}, {"djq", p.voucher}, {"zfb", p.alipay}, {"wx", p.wechat}, {"czk", p.stored},
                {"qk", p.debt}, {"yh", p.discount}, {"czy", QString::fromUtf8(p.op)}, {"jb", QString::fromUtf8(p.employee)}});
    // :due is bound once and fills both 应收金额 and 实收金额, so even the held bill carries 50 as
    // received while its payment columns are 0.
    for (const Bill& b : bills())
        c.exec(QStringLiteral("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[现金],[储值卡],"
                              "[支付宝],[微信],[信用卡],[代金券],[挂单],[操作员]) "
                              "values(:no,:k,:d,:due,:due,:xj,:czk,:zfb,:wx,:xyk,:djq,:gd,:czy)"),
               {{"no", b.no}, {"k", b.card}, {"d", b.date}, {"due", b.due}, {"xj", b.cash}, {"czk", b.stored},
                {"zfb", b.alipay}, {"wx", b.wechat}, {"xyk", b.credit}, {"djq", b.voucher}, {"gd", b.held},
                {"czy", QString::fromUtf8(b.op)}});
    // Lines: services by use and by package, products, and a held bill's.
    c.execScript(QStringLiteral(
        "insert into [消费明细]([消费单号],[消费类型],[项目编号],[项目名称],[单价],[数量],[总额],[员工]) values"
        "('XF202405150001','护理消费','F01','足疗',88,1,88,'E1'),"
        "('XF202405150001','产品消费','P01','精油',10,3,30,''),"
        "('XF202405150002','套餐消费','F02','推拿',0,2,0,'E2'),"
        "('XF202405150003','护理消费','F02','推拿',120,1,120,''),"
        "('XF202405150004','护理消费','F03','足疗',60,1,60,''),"
        "('XF202405150005','护理消费','F02','推拿',120,1,120,''),"
        "('XF202405150005','产品消费','P02','面膜',25,2,50,''),"
        "('XF202405160001','产品消费','P01','精油',10,9,90,'');"));
}

} // namespace statsfixture
