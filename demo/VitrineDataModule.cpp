// The showcase's data module.
#include "demo/VitrineDataModule.h"

#include "foundation/qorUtils.h"

#include <QCoreApplication>

TDataModule3* DataModule3 = nullptr;

QString& VitrineAppDir() {
    // Computed on the first call from the application's path, so a QCoreApplication must exist by
    // then. It is returned by reference so callers can replace it.
    static QString folder = QCoreApplication::applicationDirPath() + u'/';
    return folder;
}

namespace {

// One row per report dataset. Field and Client are pointers to members of TDataModule3, so the
// table can name which adapter slot and which client dataset a row fills before any module exists.
// DataModuleCreate applies them with ->*. Aliases is a list of "field=alias" pairs separated by
// ';'.
struct TDataFile {
    TqorDBDataset* TDataModule3::*Field;
    const char* Name;
    const char* UserName;
    TClientDataSet* TDataModule3::*Client;
    const char* File;
    const char* Aliases; // nullptr: no aliases; "": the delimiter only
};

// Shared by the "Parts" and "AllParts" rows, which read the same file.
const char* const PartAliases = "PartNo=Part No;VendorNo=Vendor No;Description=Description;OnHand=On Hand;"
                                "OnOrder=On Order;Cost=Cost;ListPrice=List Price";

const TDataFile DataFiles[] = {
    {&TDataModule3::FBiolife, "Biolife", "Bio", &TDataModule3::CDBio, "biolife.xml",
     "Species No=Species No;Category=Category;Common_Name=Common Name;Species Name=Species Name;"
     "Length (cm)=Length (cm);Length_In=Length In;Notes=Notes;Graphic=Graphic"},
    {&TDataModule3::FCustomers, "Customers", "Customers", &TDataModule3::CDCust, "customer.xml",
     "CustNo=Cust No;Company=Company;Addr1=Addr1;Addr2=Addr2;City=City;State=State;Zip=Zip;Country=Country;"
     "Phone=Phone;FAX=FAX;TaxRate=Tax Rate;Contact=Contact;LastInvoiceDate=Last Invoice Date"},
    {&TDataModule3::FCrossTest, "Cross", "Cross", &TDataModule3::CDCross, "crosstest.xml", nullptr},
    {&TDataModule3::FUnicode, "Unicode", "Unicode", &TDataModule3::CDUnicode, "unicode.xml", nullptr},
    {&TDataModule3::FOrders, "Orders", "Orders", &TDataModule3::CDorders, "orders.xml",
     "OrderNo=Order No;CustNo=Cust No;CustCompany=Cust Company;SaleDate=Sale Date;ShipDate=Ship Date;"
     "EmpNo=Emp No;ShipToContact=Ship To Contact;ShipToAddr1=Ship To Addr1;ShipToAddr2=Ship To Addr2;"
     "ShipToCity=Ship To City;ShipToState=Ship To State;ShipToZip=Ship To Zip;ShipToCountry=Ship To Country;"
     "ShipToPhone=Ship To Phone;ShipVIA=Ship VIA;PO=PO;Terms=Terms;PaymentMethod=Payment Method;"
     "ItemsTotal=Items Total;TaxRate=Tax Rate;Freight=Freight;AmountPaid=Amount Paid"},
    {&TDataModule3::FItems, "Items", "Items", &TDataModule3::CDItems, "items.xml", ""},
    {&TDataModule3::FPart, "Parts", "Parts", &TDataModule3::CDparts, "parts.xml", PartAliases},
    {&TDataModule3::FSales, "Sales", "Sales", &TDataModule3::CDCustQuery, "customer_query.xml", ""},
    {&TDataModule3::FCountry, "Country", "Country", &TDataModule3::CDCountry, "country.xml", nullptr},
    // The parts once more, tied to no order item: a list of every part.
    {&TDataModule3::FAllParts, "AllParts", "AllParts", &TDataModule3::CDAllParts, "parts.xml", PartAliases},
};

// nullptr leaves the adapter's alias list as it is. "" sets only the ';' delimiter and strict
// splitting, without adding entries. Any other text is split on ';' into name=value entries, so
// names with spaces such as "Length (cm)" stay whole.
void SetAliases(TqorDBDataset* adapter, const char* aliases) {
    if (!aliases) return;
    auto* list = static_cast<TStringList*>(adapter->FieldAliases());
    list->SetDelimiter(u';');
    list->SetStrictDelimiter(true);
    if (*aliases) list->SetDelimitedText(QString::fromLatin1(aliases));
}

} // namespace

void TDataModule3::DeclareClass(TDeclare& c) {
    c.Name("TDataModule3");
}

TDataModule3::TDataModule3(TComponent* owner) : TPublished(owner) {
    // Each client dataset is owned by this module and carries its member's name.
    auto client = [this](const char* name) {
        auto* dataSet = Construct<TClientDataSet>(this);
        dataSet->SetName(QString::fromLatin1(name));
        return dataSet;
    };
    CDBio = client("CDBio");
    CDCust = client("CDCust");
    CDCust->SetIndexFieldNames(QStringLiteral("Company"));
    CDCross = client("CDCross");
    CDUnicode = client("CDUnicode");
    CDCountry = client("CDCountry");
    CDCountry->SetIndexFieldNames(QStringLiteral("Continent"));
    CDCurQuote = client("CDCurQuote");
    CDCustQuery = client("CDCustQuery");
    CDEmpl = client("CDEmpl");
    CDItems = client("CDItems");
    CDnextcust = client("CDnextcust");
    CDnextitem = client("CDnextitem");
    CDnextord = client("CDnextord");
    CDorders = client("CDorders");
    CDparts = client("CDparts");
    CDVendors = client("CDVendors");
    CDAllParts = client("CDAllParts");
    CDAllParts->SetIndexFieldNames(QStringLiteral("PartNo"));
    auto source = [this](const char* name, TDataSet* dataSet) {
        auto* ds = Construct<TDataSource>(this);
        ds->SetName(QString::fromLatin1(name));
        ds->SetDataSet(dataSet);
        return ds;
    };
    CustDS = source("CustDS", CDCust);
    OrdersDS = source("OrdersDS", CDorders);
    ItemsDS = source("ItemsDS", CDItems);
    // Indexes the detail on the key and links it to the same-named field of the master source, so
    // the detail holds only the rows that match the master's current record. The links chain
    // customers → orders → items → parts. CDAllParts is left unlinked.
    auto detail = [](TClientDataSet* dataSet, const char* key, TDataSource* master) {
        dataSet->SetIndexFieldNames(QString::fromLatin1(key));
        dataSet->SetMasterFields(QString::fromLatin1(key));
        dataSet->SetMasterSource(master);
    };
    detail(CDItems, "OrderNo", OrdersDS);
    detail(CDorders, "CustNo", CustDS);
    detail(CDparts, "PartNo", ItemsDS);
    // The data is not loaded here. Loading happens only when DataModuleCreate runs.
    OnCreate = TNotifyEvent(this, &TDataModule3::DataModuleCreate);
}

void TDataModule3::DataModuleCreate(TObject*) {
    const QString folder = VitrineAppDir() + QStringLiteral("/Data/");
    // Cleared first, so the list reports only the failures of this call.
    Failures.clear();
    for (const TDataFile& file : DataFiles) {
        // A reference to the member slot. An empty slot gets a new adapter owned by the module. On
        // a second call the existing adapter is reused, keeps its name, and only its user name is
        // set again.
        TqorDBDataset*& adapter = this->*file.Field;
        if (!adapter) {
            adapter = Construct<TqorDBDataset>(this);
            adapter->SetName(QString::fromLatin1(file.Name));
        }
        adapter->SetUserName(QString::fromLatin1(file.UserName));
        TClientDataSet* client = this->*file.Client;
        // The customers take their aliases before the data, the others after it.
        if (file.Field == &TDataModule3::FCustomers) SetAliases(adapter, file.Aliases);
        try {
            // If LoadFromFile throws, SetDataSet is skipped, so an adapter whose file failed is
            // not given its client on this pass.
            client->LoadFromFile(folder + QString::fromLatin1(file.File));
            adapter->SetDataSet(client);
        } catch (const Exception& e) {
            // One file missing leaves one dataset empty; the others still load.
            Failures.append(QStringLiteral("%1: %2").arg(QString::fromLatin1(file.File), e.Message()));
        }
        // Runs whether or not the load succeeded.
        if (file.Field != &TDataModule3::FCustomers) SetAliases(adapter, file.Aliases);
    }
    // All failures go into one message, one "file: reason" line each.
    if (!Failures.isEmpty())
        qorErrorMsg(QStringLiteral("Some sample data could not be loaded from %1:\n%2")
                        .arg(folder, Failures.join(u'\n')));
}
