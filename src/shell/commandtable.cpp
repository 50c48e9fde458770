/*
 * Holds the front desk's menus and commands as two constant tables and finds commands by handler
 * name or by position. A command names its menu by index into menus(), so order carries meaning in
 * both tables: moving a menu changes which commands belong to it, and moving a command can change
 * what a picture button runs. Both tables are function-local statics, built on the first call and
 * kept until the program ends, so pointers and references into them stay valid.
 */
#include "shell/commandtable.h"

namespace frontdesk {

const std::vector<Menu>& menus()
{
    // The positions are what Command::menu refers to: 0 is 会员管理, 5 is 关于, and the two entries
    // without a caption are 6 and 7, the values that N6Click and N41Click carry.
    static const std::vector<Menu> m = {
        {"MenuMembers", "会员管理"},
        {"MenuStock", "库存管理"},
        {"MenuStatistics", "统计报表"},
        {"MenuSettings", "系统设置"},
        {"MenuMaintenance", "系统维护"},
        {"MenuAbout", "关于"},
        {"N6", ""},     // 设置输入法, on the menu bar itself
        {"N41", ""},    // 退出系统, on the menu bar itself
    };
    return m;
}

const std::vector<Command>& commands()
{
    using A = Action;
    // Right and window vary separately: TcpglForm opens under 产品信息 from N14 but under 产品管理 from
    // N28, while N26 and SpeedButton26 share both. The right is null where no function name
    // applies, and the target is null for Exit and Help, so test both pointers before use.
    static const std::vector<Command> c = {
        {"N8Click", "N8", "会员信息", "会员信息", "ThyxxForm", A::Open, 0},
        {"N9Click", "N9", "会员交费统计", "会员交费统计", "ThyjftjForm", A::Open, 0},
        {"N10Click", "N10", "会员预约", "会员预约", "ThyyyForm", A::Open, 0},
        {"N11Click", "N11", "会员回访", "会员回访", "ThyhfForm", A::Open, 0},
        {"N12Click", "N12", "会员提醒", "会员提醒", "ThytxForm", A::Open, 0},
        {"N13Click", "N13", "意向会员 ", "意向会员", "TyxhyForm", A::Open, 0},

        {"N14Click", "N14", "产品信息", "产品信息", "TcpglForm", A::Open, 1},
        {"N15Click", "N15", "库存统计", "库存统计", "TkctjForm", A::Open, 1},
        {"N16Click", "N16", "产品入库", "产品入库", "TcprkForm", A::Open, 1},
        {"N17Click", "N17", "产品出库", "产品出库", "TcpckForm", A::Open, 1},
        {"N18Click", "N18", "入库统计", "入库统计", "TrkcxForm", A::Open, 1},
        {"N19Click", "N19", "出库统计", "出库统计", "TckcxForm", A::Open, 1},

        {"N20Click", "N20", "会员消费统计", "会员消费统计", "ThyxftjForm", A::Open, 2},
        {"N21Click", "N21", "会员交费统计", "会员交费统计", "ThyjftjForm", A::Open, 2},
        {"N22Click", "N22", "消费分析", "消费分析", "TxffxForm", A::Open, 2},
        {"N23Click", "N23", "交班历史查询", "交班历史查询", "TjblscxForm", A::Open, 2},
        {"N24Click", "N24", "员工提成查询", "员工提成查询", "TygtctjForm", A::Open, 2},
        {"N25Click", "N25", "积分兑换统计", "积分兑换统计", "TjfdhtjForm", A::Open, 2},
        {"N26Click", "N26", "综合统计", "综合统计", "TzhtjForm", A::Open, 2},

        {"N27Click", "N27", "服务项目", "服务项目", "TfwxmszForm", A::Open, 3},
        {"N28Click", "N28", "产品管理", "产品管理", "TcpglForm", A::Open, 3},
        {"N29Click", "N29", "套餐设置", "套餐设置", "TtcszForm", A::Open, 3},
        {"N30Click", "N30", "提成策略", "提成策略", "TtcclForm", A::Open, 3},
        {"N31Click", "N31", "促销方案", "促销方案", "TcxfaglForm", A::Open, 3},
        {"N32Click", "N32", "会员卡设置", "会员卡设置", "ThykszForm", A::Open, 3},
        {"N33Click", "N33", "员工管理", "员工管理", "TygglForm", A::Open, 3},
        {"N34Click", "N34", "床位设置", "床位设置", "TcwszForm", A::Open, 3},
        {"N35Click", "N35", "其它设置", "其它设置", "TqtszForm", A::Open, 3},

        {"N36Click", "N36", "操作权限", "操作权限", "TczszForm", A::Open, 4},
        {"N37Click", "N37", "数据备份", "数据备份", "TbackupForm", A::Open, 4},
        {"N38Click", "N38", "数据恢复", "数据恢复", "TrestoreForm", A::Open, 4},
        {"N39Click", "N39", "数据压缩", "数据压缩", "TsjysForm", A::Open, 4},
        {"N40Click", "N40", "数据清理", "数据清理", "TsjqlForm", A::Open, 4},

        {"N42Click", "N42", "版权信息", nullptr, "TbqxxForm", A::Open, 5},
        {"N44Click", "N44", "系统介绍", nullptr, "TxtjsForm", A::Open, 5},
        {"N6Click", "N6", "设置输入法", nullptr, "TsrfForm", A::Open, 6},
        {"N41Click", "N41", "退出系统", nullptr, nullptr, A::Exit, 7},

        {"SpeedButton23Click", "SpeedButton23", "每日提醒", nullptr, "TmrtxForm", A::Open, -1},
        {"SpeedButton24Click", "SpeedButton24", "群发短信", nullptr, "TfsdxForm", A::Open, -1},
        {"SpeedButton25Click", "SpeedButton25", "商品寄存", "商品寄存", "TspjcForm", A::Open, -1},
        {"SpeedButton26Click", "SpeedButton26", "综合统计", "综合统计", "TzhtjForm", A::Open, -1},
        {"SpeedButton27Click", "SpeedButton27", "软件帮助", nullptr, nullptr, A::Help, -1},
        {"SpeedButton28Click", "SpeedButton28", "更改密码", nullptr, "TchangemmForm", A::Open, -1},
        {"SpeedButton29Click", "SpeedButton29", "用户信息", nullptr, "TuserinfoForm", A::Open, -1},
        {"SpeedButton30Click", "SpeedButton30", "换班登录", nullptr, "TjbtjForm", A::Open, -1},
        {"SpeedButton31Click", "SpeedButton31", "退出系统", nullptr, nullptr, A::Exit, -1},
    };
    return c;
}

// Scans from the top, comparing with case, and returns null for an unknown handler. No handler
// name occurs twice, so the first match is the only one.
const Command* findCommand(const QString& handler)
{
    for (const Command& c : commands())
        if (handler == QLatin1String(c.handler)) return &c;
    return nullptr;
}

// Menus 0 to 3 hold 6, 6, 7 and 9 items, so k = 0 gives N8Click and k = 27 gives N35Click. Keep k
// below PictureButtonCount: 28 is still inside the table and would give N36Click. A new item in
// these menus shifts every later button.
const Command& pictureCommand(int k)
{
    // The first four menus hold exactly the 28 items, in order.
    return commands().at(k);
}

}
