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
    // --- member dialog ---
    // The member's package uses, nursing plan and its working copy, the
    // package by name, and the member list the dialog refreshes.
    db::DataSet ADOQ_hytcxx;
    db::DataSet ADOQ_hyhljh;
    db::DataSet ADODS_tmphljh;
    db::DataSet ADOQ_tcmcxx;
    db::DataSet ADODS_hyxx;
    // Prospects registered in a period, for the prospect list.
    db::DataSet ADOQ_yxhy;
    // --- member console ---
    // The six history grids of the front desk's current member.
    db::DataSet ADOQ_mainhyxf;  // bills
    db::DataSet ADOQ_mainxfmx;  // lines of one bill
    db::DataSet ADOQ_mainhyjf;  // payments
    db::DataSet ADOQ_maintcmx;  // remaining package uses
    db::DataSet ADOQ_mainjfgl;  // points changes
    db::DataSet ADOQ_mainyebd;  // stored-value and use changes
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
    // --- card types ---
    db::DataSet ADODS_hykxx;    // the card-type list
    db::DataSet ADOQ_hykmcxx;   // one card type by name
    // --- packages ---
    db::DataSet ADODS_tcxx;     // the package list
    db::DataSet ADOQ_tcbhxx;    // one package by code
    db::DataSet ADOQ_tcbhmx;    // the lines of one package with their services
    db::DataSet ADODS_tmptcmx;  // lines of the package being edited
    // --- package lines ---
    db::DataSet ADODS_fwxmxz;   // enabled services to pick a line from
    db::DataSet ADODS_tmptcxf;  // renewal basket
    db::DataSet ADODS_tmpttc;   // return basket
    // --- care reminders ---
    // The five reminder lists (scratch tables) and the rows they are built from.
    db::DataSet ADODS_tmpsrtx;   // birthdays
    db::DataSet ADODS_tmpdqtx;   // card expiries
    db::DataSet ADODS_tmphftx;   // follow-ups due
    db::DataSet ADODS_tmphltx;   // nursing due
    db::DataSet ADODS_tmpzdytx;  // custom reminders
    db::DataSet ADODS_listhyxx;
    db::DataSet ADOQ_listhyhf;
    db::DataSet ADOQ_listhyhl;
    db::DataSet ADODS_listsjtx;
    // --- care ---
    db::DataSet ADODS_txhy;      // members of the reminders console
    db::DataSet ADOQ_hysjtx;     // one member's custom reminders, newest first
    db::DataSet ADOQ_hyxfhf;     // follow-ups of the sales of a period
    db::DataSet ADOQ_hfxx;       // free-form follow-ups of a period
    db::DataSet ADOQ_hyyyxx;     // one member's appointments
    db::DataSet ADOQ_hyyybhxx;   // one appointment by its key
    db::DataSet ADOQ_jsyyxx;     // a technician's appointments in a window
    db::DataSet ADOQ_cwyyxx;     // a bed's appointments in a window
    db::DataSet ADOQ_yytx;       // appointments starting soon
    db::DataSet ADODS_tmpyyjs;   // technician board
    db::DataSet ADODS_tmpyycw;   // bed board
    db::DataSet ADODS_listygxx;  // employees, in number order
    db::DataSet ADODS_listcwxx;  // beds, in seat order
    db::DataSet ADODS_xzfwxm;    // the item picker
    // --- commission ---
    db::DataSet ADOQ_xstcsz;    // the rule of one item for one employee type
    db::DataSet ADODS_tmptcxm;  // items that can get a rule (also the promotions')
    db::DataSet ADODS_tmpxstc1; // the console's rules of the selected item
    db::DataSet ADODS_tmpxstc2; // the rule editor's working copy
    db::DataSet ADODS_listhyk;  // card types, in table order
    db::DataSet ADODS_listtcxx; // packages, in code order
    db::DataSet ADODS_cztcsz;   // the top-up and renewal scheme row
    db::DataSet ADODS_czkcztcsz; // top-up brackets
    db::DataSet ADODS_tcxftcsz; // renewal brackets
    // --- promotions ---
    db::DataSet ADODS_tmpcxsz1; // the console's rules of the selected item per card type
    db::DataSet ADODS_tmpcxsz2; // the promotion editor's working copy
    db::DataSet ADOQ_cxfacx;    // the last save of each item within a period
    // --- SMS ---
    db::DataSet ADODS_dxhy;     // the recipients of the SMS window: members not disabled
    db::DataSet ADODS_dxhylx;   // the card type names of its advanced filter

    // --- checkout ---
    // The three baskets of the sale window, its product picker, the
    // promotion of an item, the staff of a line and the staff dialog's
    // lists, the barcode look-up, the receipt and the reprint's lines.
    db::DataSet ADODS_tmpxffw;  // service lines
    db::DataSet ADODS_tmpxfcp;  // product lines
    db::DataSet ADODS_tmpxftc;  // package-use lines
    db::DataSet ADODS_xscpxz;   // enabled products to pick a line from
    db::DataSet ADOQ_cxsz;      // the promotion of one item for one card type
    db::DataSet ADODS_tmpygtc1; // staff list of the open line dialog
    db::DataSet ADOQ_tmpygtcxx; // the staff rows of one basket line
    db::DataSet ADODS_tmpxstc3; // rules grid of the staff dialog
    db::DataSet ADODS_xzjs;     // employees to pick from
    db::DataSet ADOQ_cptmxx;    // product by barcode
    db::DataSet ADODS_tmpjzd;   // receipt lines
    db::DataSet ADOQ_xfmxdhlx;  // lines of one bill by kind
    db::DataSet ADOQ_hytckhbhxx; // one package item of a member
    // Held bills, debts, renewal and return.
    db::DataSet ADOQ_gd;        // a member's held bills, newest first
    db::DataSet ADOQ_gdmx;      // the lines of one bill
    db::DataSet ADOQ_xfmxtcxx;  // the package line of one item in one bill
    db::DataSet ADOQ_hyhk;      // a member's payments with a debt, oldest first
    db::DataSet ADODS_xztc;     // packages to add to a renewal
    db::DataSet ADOQ_listhytcxx; // a member's package items with category and price

    // --- statistics ---
    db::DataSet ADOQ_jblscx;     // recorded shifts of a period
    db::DataSet ADOQ_hyxfdj;     // posted bills of a period
    db::DataSet ADOQ_xfmxxfdh;   // the lines of one bill
    db::DataSet ADOQ_hyxfmx;     // the lines of the posted bills of a period
    db::DataSet ADOQ_hygzdj;     // held bills of a period
    db::DataSet ADOQ_hygzmx;     // the lines of one held bill
    db::DataSet ADODS_hyzjxf;    // idle members
    db::DataSet ADOQ_hyxfph;     // consumption per member
    db::DataSet ADOQ_hyxfphX;    // the same for one card type
    db::DataSet ADOQ_hlxfhz;     // services sold, per service
    db::DataSet ADOQ_hlxfhzX;    // the same for one consumption kind
    db::DataSet ADOQ_hlxfmx;     // service lines
    db::DataSet ADOQ_hlxffx;     // services per name (chart)
    db::DataSet ADOQ_hlxffxlx;   // ... of one kind
    db::DataSet ADOQ_hlxffxlb;   // ... of one category
    db::DataSet ADOQ_hlxffxlxlb; // ... of one kind and category
    db::DataSet ADOQ_cpxfhz;     // products sold, per product
    db::DataSet ADOQ_cpxfmx;     // product lines
    db::DataSet ADOQ_cpxffx;     // products per name (chart)
    db::DataSet ADOQ_cpxffxlb;   // ... of one category
    db::DataSet ADOQ_hyjftj;     // payments of a period
    db::DataSet ADOQ_hyjfmx;     // the same for the detail tab
    db::DataSet ADOQ_tcxftj;     // renewals per member name
    db::DataSet ADOQ_tcxftjS;    // ... of one card type
    db::DataSet ADOQ_ygtchz;     // commission per employee
    db::DataSet ADOQ_ygtchzX;    // ... of one commission kind
    db::DataSet ADOQ_ygtcmx;     // commission rows
    db::DataSet ADOQ_jfdhtj;     // points redemptions
    // --- stock ---
    // Products and kits, the stock notes being entered and saved, the
    // change log, and the goods customers leave with the parlour.
    db::DataSet ADODS_cpxx;     // the product list
    db::DataSet ADOQ_cpbhxx;    // one product by code
    db::DataSet ADOQ_tzcpxx;    // the parts of one kit
    db::DataSet ADOQ_tzzhcp;    // products a kit may take as parts
    db::DataSet ADODS_tmptzcp;  // parts of the kit being edited
    db::DataSet ADODS_tmphd;    // lines of the note being entered
    db::DataSet ADODS_tmpxzhd;  // lines picked in one use of the picker
    db::DataSet ADODS_cpjckxx;  // products a note line may name
    db::DataSet ADOQ_djhzmx;    // note lines of a period
    db::DataSet ADODS_kcbdmx;   // the change log
    db::DataSet ADOQ_rkdjhz;    // stock-in notes of a period
    db::DataSet ADOQ_ckdjhz;    // stock-out notes of a period
    db::DataSet ADOQ_djmxdjh;   // the lines of one note
    db::DataSet ADOQ_rkhzmx;    // stock-in lines of a period
    db::DataSet ADOQ_ckhzmx;    // stock-out lines of a period
    db::DataSet ADODS_spjc;     // deposits
    db::DataSet ADODS_spqc;     // take-outs
    db::DataSet ADODS_jcsp;     // products a deposit may name
    db::DataSet ADODS_jchy;     // members a deposit may belong to
    db::DataSet ADODS_tmpjcsp;  // items of the ticket being entered

private:
    void bind(db::DataSet& ds, const char* name, const QString& sql);
    // The fixed statements, one file per owning subsystem (statements_*.cpp).
    void bindShellStatements();
    void bindMemberStatements();
    void bindCatalogueStatements();
    void bindCheckoutStatements();
    void bindCareStatements();
    void bindStatsStatements();
    void bindStockStatements();
};

extern TdorvexDMForm* dorvexDMForm;
