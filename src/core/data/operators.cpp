/*
 * Answers rights and password questions through shared queries of the data module, and changes
 * operators through direct statements on a connection. Each shared query is closed before its
 * parameters are set and again after its row is read, so one call leaves no open result for the
 * next. Adding and deleting touch two tables and are wrapped in a transaction; a password change
 * is a single update. At sign-in the credential check comes first, and its stored value is then
 * handed to replacePlainPassword.
 */
#include "core/data/operators.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/crypto/crypto.h"

bool operatorHasRight(const QString& functionName)
{
    if (session::CurrentOperator() == session::SuperUser) return true;
    auto& q = dorvexDMForm->ADOQ_findgzqx;
    q.close();
    q.setParam("czry", session::CurrentOperator());
    q.setParam("gnmc", functionName);
    q.open();
    // The emptiness test must come first: without a row there is no field to read, and the right
    // counts as refused.
    const bool granted = !q.isEmpty() && q.asBool("操作权限");
    q.close();
    return granted;
}

namespace operators {

void addOperator(const QString& name, const QString& password, double signLimit)
{
    TdorvexDMForm& dm = *dorvexDMForm;
    // Closing first also clears a template left open when an earlier call threw before reaching
    // its last line.
    auto& tmpl = dm.ADODS_gzqx;
    tmpl.close();
    tmpl.open();

    db::Transaction t(dm.mainADOC);
    dm.mainADOC.exec("insert into [操作人员]([操作人员],[操作密码],[签单额度]) values(:czry,:czmm,:qded)",
                     {{"czry", name}, {"czmm", crypto::hashPassword(password)}, {"qded", signLimit}});
    // Rows left behind under this name (an operator removed by other
    // means) would show twice in the rights grid.
    dm.mainADOC.exec("delete from [工作人员操作权限] where [操作人员]=:czry", {{"czry", name}});
    for (tmpl.first(); !tmpl.eof(); tmpl.next())
        dm.mainADOC.exec("insert into [工作人员操作权限]([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                         "values(:czry,:gnlb,:gnmc,0)",
                         {{"czry", name}, {"gnlb", tmpl.value("系统功能类别")}, {"gnmc", tmpl.value("系统功能名称")}});
    t.commit();
    tmpl.close();
}

void deleteCurrentOperator(db::DataSet& list)
{
    if (!list.isOpen() || list.isEmpty() || list.recNo() < 0) return;
    // The position, key and name are taken now, because the list is closed and reopened after the
    // delete.
    const int at = list.recNo();
    const QVariant key = list.value("编号");
    const QString name = list.asString("操作人员");
    db::Connection& c = *list.connection();
    {
        db::Transaction t(c);
        c.exec("delete from [工作人员操作权限] where [操作人员]=:czry", {{"czry", name}});
        c.exec("delete from [操作人员] where [编号]=:key", {{"key", key}});
        t.commit();
    }
    list.close();
    list.open();
    // Rows count from 0. Deleting row 2 of five stays at 2, now the next operator; deleting row 4
    // gives min(4, 3) = 3, the new last row.
    if (!list.isEmpty()) list.setRecNo(qMin(at, list.recordCount() - 1));
}

void setPassword(const QString& name, const QString& password)
{
    dorvexDMForm->mainADOC.exec("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry",
                                {{"czmm", crypto::hashPassword(password)}, {"czry", name}});
}


Credential checkCredential(const QString& name, const QString& typed)
{
    auto& q = dorvexDMForm->ADOQ_findsamery;
    q.close();
    q.setParam("czry", name);
    q.open();
    Credential c;
    if (!q.isEmpty()) {
        c.stored = q.value("操作密码");
        c.outcome = crypto::passwordMatches(typed, c.stored) ? Credential::Matched : Credential::WrongPassword;
    }
    q.close();
    return c;
}

// The typed text is hashed without being compared here, so this may only follow a Matched outcome;
// after any other it would overwrite the password with a wrong one.
void replacePlainPassword(const QString& name, const QString& typed, const QVariant& stored)
{
    if (stored.isNull() || crypto::isHashed(stored.toString())) return;
    dorvexDMForm->mainADOC.exec("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry",
                                {{"czmm", crypto::hashPassword(typed)}, {"czry", name}});
}
}
