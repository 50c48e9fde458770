// The data module: the one connection and every named data set with its
// fixed statement. Windows of every subsystem reach the database through
// the single instance dorvexDMForm.
#pragma once
#include "platform/db/db.h"

class TdorvexDMForm : public QObject {
    Q_OBJECT
public:
    explicit TdorvexDMForm(QObject* parent = nullptr);
    ~TdorvexDMForm() override;

    // Opens the program folder's database with the installation's
    // password. Throws db::Error with the reason.
    void openDatabase();
    void closeDatabase();

    db::Connection mainADOC;

    // General-purpose carriers of statements not fixed in advance.
    db::DataSet ADOQ_change;
    db::DataSet ADODS_list;

    // Operators and rights.
    db::DataSet ADODS_gzqx;
    db::DataSet ADOQ_findsamery;
    db::DataSet ADODS_gzry;
    db::DataSet ADOQ_czqx;     // batch mode: toggles wait for UpdateBatch
    db::DataSet ADOQ_findgzqx;
    // Settings rows and the shift start.
    db::DataSet ADODS_dqsj;
    db::DataSet ADODS_txsz;
    db::DataSet ADODS_dxsz;
    // --- settings ---
    db::DataSet ADODS_xtcs;
    db::DataSet ADODS_jfsz;
    // --- points per item ---
    db::DataSet ADODS_tmpjfsz;
    db::DataSet ADODS_listfwxm;
    db::DataSet ADODS_listcpxx;
    // Front-desk member look-up.
    db::DataSet ADODS_xfhy;
    db::DataSet ADOQ_hykhxx;
    db::DataSet ADOQ_hyzp;
    // --- catalogue items ---
    // Services, the five name lists of the list editor, employees, beds.
    db::DataSet ADODS_fwxm;
    db::DataSet ADOQ_xmbhxx;
    db::DataSet ADODS_fwlb;
    db::DataSet ADODS_cplb;
    db::DataSet ADODS_dw;
    db::DataSet ADODS_yglx;
    db::DataSet ADODS_hlxm;
    db::DataSet ADODS_ygxx;
    db::DataSet ADOQ_ygbhxx;
    db::DataSet ADODS_cwxx;
    db::DataSet ADOQ_zhxx;

private:
    void bind(db::DataSet& ds, const char* name, const QString& sql);
};

extern TdorvexDMForm* dorvexDMForm;
