/*
 * Ties each data set to the single connection, names it and gives it its statement when the module
 * is built. Parenting the sets to the module is what lets closeDatabase find them.
 */
#include "core/data/datamodule.h"
#include "core/data/paths.h"

TdorvexDMForm* dorvexDMForm = nullptr;

void TdorvexDMForm::bind(db::DataSet& ds, const char* name, const QString& sql)
{
    ds.setObjectName(QString::fromLatin1(name));
    ds.setParent(this);
    ds.setConnection(&mainADOC);
    ds.setSql(sql);
}

TdorvexDMForm::TdorvexDMForm(QObject* parent) : QObject(parent)
{
    setObjectName("dorvexDMForm");
    bind(ADOQ_change, "ADOQ_change", {});
    bind(ADODS_list, "ADODS_list", {});
    bindShellStatements();
    bindMemberStatements();
    bindCatalogueStatements();
    bindCheckoutStatements();
    bindCareStatements();
    bindStatsStatements();
    bindStockStatements();
    // The first instance takes the global pointer, and a later one leaves it alone; the destructor
    // clears it only for its owner.
    if (!dorvexDMForm) dorvexDMForm = this;
}

TdorvexDMForm::~TdorvexDMForm()
{
    if (dorvexDMForm == this) dorvexDMForm = nullptr;
}

void TdorvexDMForm::openDatabase()
{
    mainADOC.close();
    mainADOC.open(paths::databaseFile(), paths::readDatabasePassword());
}

void TdorvexDMForm::closeDatabase()
{
    // Data sets close before the connection they read through.
    for (db::DataSet* ds : findChildren<db::DataSet*>()) ds->close();
    mainADOC.close();
}
