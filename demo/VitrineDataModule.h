#pragma once
// The showcase's data module `TDataModule3`: the sample data the templates print. It loads the
// client datasets from the data packets of the folder "Data" beside the program and wraps each
// in a report dataset under the user name the templates use ("Bio", "Customers", "Orders",
// "Items", "Parts", "Sales", "Country", "Cross", "Unicode"). Customers, orders, items and parts
// are linked master to detail, so a detail band sees only the current master's records; the
// parts are also offered untied, as "AllParts", for samples that list every part.
//
//     TObjectPtr<TDataModule3> data(Construct<TDataModule3>(Application()));
//     data->DataModuleCreate(data.get());    // the program's start-up does this
//
// A data file that is missing or cannot be read leaves its dataset without data; every such
// file is named in one message, and the other datasets still load.
#include "platform/ClientDataSet.h"
#include "platform/DataSource.h"
#include "platform/Forms.h"
#include "report/qorDBSet.h"

class TDataModule3 : public TPublished<TDataModule3, TDataModule> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TDataModule3(TComponent* owner = nullptr);

    // The data module's OnCreate: loads the data from VitrineAppDir() + "/Data/".
    void DataModuleCreate(TObject* sender);
    // The files that could not be loaded, with the reason, from the last DataModuleCreate.
    QStringList Failures;

    TClientDataSet* CDBio;
    TClientDataSet* CDCust;
    TClientDataSet* CDCross;
    TClientDataSet* CDUnicode;
    TClientDataSet* CDCountry;
    TClientDataSet* CDCurQuote;
    TClientDataSet* CDCustQuery;
    TClientDataSet* CDEmpl;
    TClientDataSet* CDItems;
    TClientDataSet* CDnextcust;
    TClientDataSet* CDnextitem;
    TClientDataSet* CDnextord;
    TClientDataSet* CDorders;
    TClientDataSet* CDparts;
    TClientDataSet* CDVendors;
    TClientDataSet* CDAllParts;
    TDataSource* CustDS;
    TDataSource* OrdersDS;
    TDataSource* ItemsDS;

    TqorDBDataset* FBiolife = nullptr;
    TqorDBDataset* FCustomers = nullptr;
    TqorDBDataset* FCrossTest = nullptr;
    TqorDBDataset* FUnicode = nullptr;
    TqorDBDataset* FOrders = nullptr;
    TqorDBDataset* FItems = nullptr;
    TqorDBDataset* FPart = nullptr;
    TqorDBDataset* FSales = nullptr;
    TqorDBDataset* FCountry = nullptr;
    TqorDBDataset* FAllParts = nullptr;
};

// The data module the program made; nullptr before.
extern TDataModule3* DataModule3;
// The program's folder, ending with "/": where the templates and the folder "Data" are. Tests
// point it at a folder of their own before they make the windows.
QString& VitrineAppDir();
