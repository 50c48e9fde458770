-- Operators, their rights, the organisation, the shift start and the
-- shift hand-overs. Text columns compare without Latin case, as the
-- original database did; keys never reuse a number.

create table [操作人员] (
  [编号] integer primary key autoincrement,
  [操作人员] text collate nocase,
  [操作密码] text collate nocase,
  [签单额度] real default 0
);
create unique index [操作人员_操作人员] on [操作人员]([操作人员]);

create table [工作人员操作权限] (
  [编号] integer primary key autoincrement,
  [操作人员] text collate nocase,
  [系统功能类别] text collate nocase,
  [系统功能名称] text collate nocase,
  [操作权限] integer default 0
);
-- By operator alone, so that an operator's rights come back in the order
-- they were copied from the template (grouped by category).
create index [工作人员操作权限_操作人员] on [工作人员操作权限]([操作人员]);

-- The rights template: read in table order when an operator is added.
create table [操作权限集合表] (
  [系统功能类别] text collate nocase,
  [系统功能名称] text collate nocase
);

create table [用户信息] (
  [用户名称] text collate nocase,
  [联系电话] text collate nocase,
  [电子邮箱] text collate nocase,
  [公司网址] text collate nocase,
  [联系地址] text collate nocase
);

create table [当前时间] (
  [当前时间] text collate nocase
);

create table [交班信息] (
  [编号] integer primary key autoincrement,
  [开始时间] text collate nocase,
  [结束时间] text collate nocase,
  [现金] real default 0,
  [储值卡] real default 0,
  [支付宝] real default 0,
  [微信] real default 0,
  [信用卡] real default 0,
  [代金券] real default 0,
  [操作员] text collate nocase
);
create index [交班信息_开始时间] on [交班信息]([开始时间]);

-- Seed rows. The super user's password is set by the database maker.
insert into [操作人员]([操作人员],[操作密码],[签单额度]) values('超级用户', null, 0);
insert into [用户信息] values('Sorvik保健养生馆', '', '', '', '');
insert into [当前时间] values(strftime('%Y-%m-%d %H:%M:%S','now','localtime'));

insert into [操作权限集合表] values
  ('会员管理','添加会员'),('会员管理','修改会员'),('会员管理','会员交费'),('会员管理','套餐续费'),('会员管理','增加兑换积分'),('会员管理','删除兑换积分'),('会员管理','退套餐'),('会员管理','退款'),('会员管理','删除会员'),('会员管理','会员信息'),('会员管理','意向会员'),
  ('会员消费','添加消费'),('会员消费','解挂'),('会员消费','还款'),
  ('客户关怀','会员预约'),('客户关怀','会员回访'),('客户关怀','会员提醒'),
  ('库存管理','产品信息'),('库存管理','库存统计'),('库存管理','产品入库'),('库存管理','产品出库'),('库存管理','入库统计'),('库存管理','出库统计'),('库存管理','商品寄存'),
  ('统计报表','会员交费统计'),('统计报表','会员消费统计'),('统计报表','消费分析'),('统计报表','交班历史查询'),('统计报表','员工提成查询'),('统计报表','积分兑换统计'),('统计报表','综合统计'),
  ('系统设置','服务项目'),('系统设置','产品管理'),('系统设置','套餐设置'),('系统设置','提成策略'),('系统设置','促销方案'),('系统设置','会员卡设置'),('系统设置','员工管理'),('系统设置','床位设置'),('系统设置','其它设置'),
  ('系统维护','操作权限'),('系统维护','数据备份'),('系统维护','数据恢复'),('系统维护','数据压缩'),('系统维护','数据清理');
