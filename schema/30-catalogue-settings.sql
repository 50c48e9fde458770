-- The three settings rows of "其它设置". Each table holds exactly one
-- row, delivered here; the program only updates it (no row condition)
-- and every reader fetches the row whole when it needs it.

create table [系统参数] (
  [服务编号] integer default 0,
  [服务长度] integer default 3,
  [产品编号] integer default 0,
  [产品长度] integer default 3,
  [套餐编号] integer default 0,
  [套餐长度] integer default 3,
  [会员编号] integer default 0,
  [会员长度] integer default 3,
  [应收取整] integer default 0,
  [应收四舍五入] integer default 0,
  [套装计算库存] integer default 0,
  [允许负库存] integer default 0
);

create table [积分设置] (
  [启用积分] integer default 0,
  [服务满元] real default 0,
  [服务积分] integer default 0,
  [产品满元] real default 0,
  [产品积分] integer default 0,
  [充值满元] real default 0,
  [充值积分] integer default 0,
  [余额累计] integer default 0,
  [生日双倍积分] integer default 0,
  [日期双倍积分] integer default 0,
  [双倍日期1] text collate nocase,
  [双倍日期2] text collate nocase
);

create table [提醒设置] (
  [会员生日提醒] integer default 0,
  [会员到期提醒] integer default 0,
  [会员回访提醒] integer default 0,
  [会员护理提醒] integer default 0,
  [会员预约提醒] integer default 0,
  [每日提醒] integer default 0
);

-- Seed rows a new parlour starts with: no automatic codes (width 3 once
-- switched on), the amount due keeps its cents, a kit is one article with
-- its own stock and stock may not go below zero; points off (1 point per
-- full yuan once switched on, no carry-over, no doubling); reminders look
-- three days ahead, appointments 30 minutes, and the daily reminder
-- window shows at sign-in.
insert into [系统参数] values(0, 3, 0, 3, 0, 3, 0, 3, 0, 0, 1, 0);
insert into [积分设置] values(0, 1, 1, 1, 1, 1, 1, 0, 0, 0,
  date('now','localtime') || ' 00:00:00', date('now','localtime') || ' 00:00:00');
insert into [提醒设置] values(3, 3, 3, 3, 30, 1);
