-- The SMS notice switches: one row, delivered here, read when the
-- front-desk window is created and updated (no row condition) by the SMS
-- window. A new installation sends nothing until they are switched on.

create table [短信设置] (
  [消费短信] integer default 0,
  [充值短信] integer default 0,
  [预约短信] integer default 0
);

insert into [短信设置] values(0, 0, 0);
