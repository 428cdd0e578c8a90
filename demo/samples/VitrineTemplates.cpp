// The showcase's sample templates, built through the report objects and saved as template
// files. Each sample shows the feature its caption in the sample tree names.
#include "demo/samples/VitrineSamples.h"

#include "demo/samples/VitrineSample.h"
#include "objects/qorChart.h"
#include "objects/qorDCtrl.h"
#include "objects/qorGradient.h"
#include "report/qorClass_frame.h"
#include "report/qorClass_line.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorClass_picture.h"
#include "report/qorClass_shape.h"

#include <algorithm>

namespace {

// ---- the samples

void SimpleList(TSample& s) {
    s.Title(QStringLiteral("Customer list"));
    // The caption edges 0, 50, 280, 420 and 560 are the same as the data cells' edges below, so
    // each caption stands over its column. A column moved in one list has to move in the other.
    s.Header({{0, "No"}, {50, "Company"}, {280, "City"}, {420, "Country"}, {560, "Phone"}});
    auto* data = s.Data(QStringLiteral("Customers"));
    // No right edge is given, so the last cell, Phone, runs from 560 to BandWidth, 718, a width of
    // 158.
    TSample::Cells(data, {{0, Field("Customers", "Cust No")},
                          {50, Field("Customers", "Company")},
                          {280, Field("Customers", "City")},
                          {420, Field("Customers", "Country")},
                          {560, Field("Customers", "Phone")}});
    s.Footer();
}

void NestedGroup(TSample& s) {
    s.Title(QStringLiteral("Sales by country and customer"));
    // Band starts each band at the page's running top and then moves that top down by the band's
    // height plus 20. A 26-high header placed at 0 leaves the next band starting at 46.
    auto* country = s.Band<TqorGroupHeader>(26);
    // The condition is an expression, and a new group starts when its value changes. The Sales
    // rows are therefore read in country order, then company order, for the two levels to nest.
    country->Condition = QStringLiteral("Sales.\"Country\"");
    // Bold hands its memo on to Underline, so the one country memo gets a 12-point bold face and
    // an underline.
    TSample::Underline(
        TSample::Bold(TSample::Memo(country, 0, 4, BandWidth, 20, Field("Sales", "Country")), 12));
    auto* company = s.Band<TqorGroupHeader>(Row);
    company->Condition = QStringLiteral("Sales.\"Company\"");
    TSample::Bold(TSample::Memo(company, 20, 0, 400, Row, Field("Sales", "Company")));
    auto* data = s.Data(QStringLiteral("Sales"));
    // With a right edge of 400, the date spans 40 to 240 and the amount 240 to 400, and the rest
    // of the band stays empty.
    TSample::Cells(data, {{40, Field("Sales", "SaleDate")}, {240, Field("Sales", "Amount")}}, false, 0, 400);
    // MoneyCells finds cells by their exact text, so it must get the same Field string the cell
    // was made with.
    TSample::MoneyCells(data, {Field("Sales", "Amount")});
    // These are two empty group footers, 6 and 10 high. With nothing on them they only add space
    // below the groups.
    s.Band<TqorGroupFooter>(6);
    s.Band<TqorGroupFooter>(10);
    s.Footer();
}

void SimpleGroup(TSample& s) {
    // The customers come sorted by company: a group per first letter, with a count per group.
    const QString letter = QStringLiteral("Copy(<Customers.\"Company\">, 1, 1)");
    s.Title(QStringLiteral("Customers by first letter"));
    auto* group = s.Band<TqorGroupHeader>(28);
    group->Condition = letter;
    // Square brackets make the cell print the value of the expression, not the expression's text.
    TSample::Cells(group, {{0, u'[' + letter + u']'}}, true, Sea);
    // CellOf looks the cell up by that same bracketed string, so the two must stay identical. A
    // mismatch returns nullptr, which Bold would then receive.
    TSample::Bold(TSample::CellOf(group, u'[' + letter + u']'), 14);
    auto* data = s.Data(QStringLiteral("Customers"));
    TSample::Cells(data, {{20, Field("Customers", "Company")},
                          {280, Field("Customers", "City")},
                          {420, Field("Customers", "Country")},
                          {560, Field("Customers", "Phone")}});
    auto* footer = s.Band<TqorGroupFooter>(Row + 6);
    // COUNT names the data band by the name CreateUniqueName gave it inside Data, so this memo can
    // only be made after that band exists. The memo is 698 wide: BandWidth less its 20-pixel
    // indent.
    TqorMemoView* count = TSample::Memo(footer, 20, 0, BandWidth - 20, Row,
                                        QStringLiteral("[COUNT(%1)] customers").arg(data->Name()));
    count->Font()->SetStyle({fsItalic});
    count->Font()->SetColor(Grey);
    TSample::Underline(count);
    s.Footer();
}

void MasterDetail(TSample& s, bool fromOrders) {
    // Customers, their orders and the items of each; or orders, their items and each item's part.
    if (!fromOrders) {
        s.Title(QStringLiteral("Customers, orders and items"));
        // The master row is 24 high with a Sea fill, and the order rows use Sand, so the three
        // levels read apart.
        auto* customer = s.Data(QStringLiteral("Customers"), 24);
        TSample::Cells(customer,
                       {{0, Field("Customers", "Company")},
                        {400, Field("Customers", "City")},
                        {560, Field("Customers", "Country")}},
                       true, Sea);
        // Passing a band class makes this a detail band under the customers, and the next one a
        // subdetail band under it. Each Data call also registers its dataset with the report
        // through UseDataSet.
        auto* order = s.Data<TqorDetailData>(QStringLiteral("Orders"));
        // With a right edge of 560, "total" runs from 400 to 440 and the amount from 440 to 560.
        TSample::Cells(order,
                       {{20, QStringLiteral("Order ") + Field("Orders", "Order No")},
                        {160, QStringLiteral("sold ") + Field("Orders", "Sale Date")},
                        {400, QStringLiteral("total")},
                        {440, Field("Orders", "Items Total")}},
                       true, Sand, 560);
        TSample::MoneyCells(order, {Field("Orders", "Items Total")});
        auto* item = s.Data<TqorSubdetailData>(QStringLiteral("Items"));
        // No right edge is given, so the discount cell spans from 300 to BandWidth, 718.
        TSample::Cells(
            item, {{40, QStringLiteral("part ") + Field("Items", "PartNo")},
                   {160, QStringLiteral("quantity ") + Field("Items", "Qty")},
                   {300, QStringLiteral("discount ") + Field("Items", "Discount") + QStringLiteral(" %")}});
    } else {
        s.Title(QStringLiteral("Orders, their items and parts"));
        auto* order = s.Data(QStringLiteral("Orders"), 24);
        // This order row has the same cells as the detail rows of the other branch, but starts at
        // 0 with a Sea fill because here it is the master level.
        TSample::Cells(order,
                       {{0, QStringLiteral("Order ") + Field("Orders", "Order No")},
                        {160, QStringLiteral("sold ") + Field("Orders", "Sale Date")},
                        {400, QStringLiteral("total")},
                        {440, Field("Orders", "Items Total")}},
                       true, Sea, 560);
        TSample::MoneyCells(order, {Field("Orders", "Items Total")});
        auto* item = s.Data<TqorDetailData>(QStringLiteral("Items"));
        TSample::Cells(item, {{20, QStringLiteral("part ") + Field("Items", "PartNo")},
                              {160, QStringLiteral("quantity ") + Field("Items", "Qty")}});
        // This level binds Parts, so it shows the part the current item names. The title-page and
        // subreport samples use AllParts to list every part.
        auto* part = s.Data<TqorSubdetailData>(QStringLiteral("Parts"));
        TSample::Cells(part,
                       {{40, Field("Parts", "Description")},
                        {360, QStringLiteral("list price")},
                        {440, Field("Parts", "List Price")}},
                       false, 0, 560);
        TSample::MoneyCells(part, {Field("Parts", "List Price")});
    }
    s.Footer();
}

void MultiColumnList(TSample& s) {
    // More customers than one column holds: the list goes on in the second column.
    s.Title(QStringLiteral("Customers in two columns"));
    // The page prints in two columns. Band gives each band the full page width, so both bands
    // below are narrowed to 350 afterwards, and their cells end at 350 as well.
    s.Page()->SetColumns(2);
    s.Page()->SetColumnWidth(95);
    auto* header = s.Band<TqorColumnHeader>(Row);
    header->SetWidth(350);
    // The column captions stop at the same 200 edge as the data cells, so each caption heads its
    // half of the column.
    TSample::Cells(header, {{0, "Company"}, {200, "Country"}}, true, Sea, 350);
    auto* data = s.Data(QStringLiteral("Customers"));
    data->SetWidth(350);
    TSample::Cells(data, {{0, Field("Customers", "Company")}, {200, Field("Customers", "Country")}}, false, 0,
                   350);
    s.Footer();
}

void MultiColumnBand(TSample& s) {
    s.Title(QStringLiteral("Customer cards, three to a row"));
    auto* data = s.Data(QStringLiteral("Customers"), 80);
    // Three columns of 236 with gaps of 4 take 3 × 236 + 2 × 4 = 716 pixels, just inside
    // BandWidth, 718.
    data->SetColumns(3);
    data->SetColumnWidth(236);
    data->SetColumnGap(4);
    auto* card = Construct<TqorShapeView>(data);
    card->CreateUniqueName();
    // The card sits 4 below the band's top and is 72 high, which leaves 4 below it in the 80-high
    // band. It is 232 wide, 4 less than a column.
    card->SetBounds(0, 4, 232, 72);
    card->SetShape(skRoundRectangle);
    // The three lines start 8 in and are 216 wide, ending at 224, which is 8 short of the card's
    // right edge. They sit at tops 8, 28 and 48 inside the card.
    TSample::Bold(TSample::Memo(data, 8, 8, 216, Row, Field("Customers", "Company")));
    TSample::Memo(data, 8, 28, 216, Row, Field("Customers", "Addr1"));
    TSample::Memo(data, 8, 48, 216, Row,
                  Field("Customers", "City") + QStringLiteral(", ") + Field("Customers", "Country"));
    s.Footer();
}

void MemosAndPictures(TSample& s, bool split) {
    s.Title(split ? QStringLiteral("Long notes split across pages")
                  : QStringLiteral("Fishes with pictures and notes"));
    // A height of 170 holds the 22-high heading and the 140-high picture placed at 28 (28 + 140 =
    // 168).
    auto* data = s.Data(QStringLiteral("Bio"), 170);
    // Of the band settings, only AllowSplit differs between the two samples. Stretched lets the
    // band grow with its notes in both.
    data->AllowSplit = split;
    data->Stretched = true;
    TSample::Underline(TSample::Bold(TSample::Memo(data, 0, 0, BandWidth, 22,
                                                   Field("Bio", "Common Name") + QStringLiteral(" (") +
                                                       Field("Bio", "Species Name") + QStringLiteral(")")),
                                     12));
    auto* picture = Construct<TqorPictureView>(data);
    picture->CreateUniqueName();
    picture->SetBounds(0, 28, 240, 140);
    // The picture takes its image from the Graphic field of the current Bio row.
    picture->SetDataSetName(QStringLiteral("Bio"));
    picture->SetDataField(QStringLiteral("Graphic"));
    TqorMemoView* notes =
        TSample::Memo(data, 250, 28, BandWidth - 250, split ? 40 : 140, Field("Bio", "Notes"));
    notes->SetVAlign(vaTop);
    // smActualHeight sizes the memo by its text, which is why the band is Stretched.
    notes->SetStretchMode(smActualHeight);
    if (split) notes->Font()->SetSize(14);
    s.Footer();
}

void Subreports(TSample& s, bool sideBySide) {
    s.Title(sideBySide ? QStringLiteral("Parts and countries side by side")
                       : QStringLiteral("Customers with their orders"));
    // A page the subreport prints: one header and one data band, as wide as the subreport, which
    // places them at its own left edge.
    constexpr long double SubWidth = 340;
    // Each call adds a new report page. Band and Data keep a separate running top per page, so
    // bands placed here start at the new page's own top, not below the first page's bands.
    auto listPage = [&](const QString& dataSet, const TSampleCells& cells, const QString& caption) {
        TqorReportPage* page = s.NewPage();
        // An empty caption leaves out the header band; the orders list passes one.
        if (!caption.isEmpty()) {
            auto* header = s.Band<TqorHeader>(Row, page);
            header->SetWidth(SubWidth);
            TSample::Cells(header, {{0, caption}}, true, Sea, SubWidth);
        }
        auto* data = s.Data(dataSet, Row, page);
        // Band gave the data band the page's full width, so it is cut to SubWidth to match the
        // subreport that prints it.
        data->SetWidth(SubWidth);
        TSample::Cells(data, cells, false, 0, SubWidth);
        return page;
    };
    auto subreport = [](TqorComponent* band, TqorReportPage* page, long double left, long double top) {
        // The subreport object is one Row high and SubWidth wide. SetPage ties it to the page
        // whose bands it prints.
        auto* sub = Construct<TqorSubreport>(band);
        sub->CreateUniqueName();
        sub->SetBounds(left, top, SubWidth, Row);
        sub->SetPage(page);
    };
    if (sideBySide) {
        // Every part, not only the one the current order item names.
        TqorReportPage* parts =
            listPage(QStringLiteral("AllParts"),
                     {{0, Field("AllParts", "Description")}, {220, Field("AllParts", "List Price")}},
                     QStringLiteral("Parts"));
        // Objects().back() is taken as the data band, the last band listPage placed on the page.
        // Its cell texts are the ones passed in just above.
        TSample::MoneyCells(parts->Objects().back(), {Field("AllParts", "List Price")});
        TqorReportPage* countries = listPage(
            QStringLiteral("Country"), {{0, Field("Country", "Name")}, {180, Field("Country", "Capital")}},
            QStringLiteral("Countries"));
        // Block gives a band printed once, so each list prints a single time, side by side.
        auto* band = s.Block(Row);
        subreport(band, parts, 0, 0);
        // A left edge of 718 − 340 = 378 puts the second list flush with the band's right edge, 38
        // pixels after the first list ends at 340.
        subreport(band, countries, BandWidth - SubWidth, 0);
    } else {
        TqorReportPage* orders = listPage(QStringLiteral("Orders"),
                                          {{0, Field("Orders", "Order No")},
                                           {100, Field("Orders", "Sale Date")},
                                           {220, Field("Orders", "Items Total")}},
                                          QString());
        TSample::MoneyCells(orders->Objects().back(), {Field("Orders", "Items Total")});
        // The band is 44 high: the 20-high company line, then from 22 the 20-high subreport,
        // ending at 42.
        auto* customer = s.Data(QStringLiteral("Customers"), 44);
        TSample::Bold(TSample::Memo(customer, 0, 0, BandWidth, Row, Field("Customers", "Company")))
            ->SetColor(Sand);
        // The subreport is indented 20 under the company line and is printed inside each
        // customer's band.
        subreport(customer, orders, 20, 22);
    }
    s.Footer();
}

void TitlePage(TSample& s) {
    // All the room the footer leaves: not even the first row of the list fits beside it.
    auto* title = s.Band<TqorReportTitle>(s.PageHeight() - TSample::FooterHeight);
    TqorMemoView* caption =
        TSample::Bold(TSample::Memo(title, 0, 300, BandWidth, 60, QStringLiteral("Parts catalogue")), 28);
    // The caption runs from 300 to 360 and the line under it from 370 to 400, both centred across
    // the full band width.
    caption->SetHAlign(haCenter);
    TqorMemoView* sub = TSample::Memo(title, 0, 370, BandWidth, 30,
                                      QStringLiteral("Everything a diver needs, from masks to tanks"));
    sub->SetHAlign(haCenter);
    // The shape spans 100 to 618 across and 260 to 430 down, enclosing both texts with 100 pixels
    // free on each side.
    auto* frame = Construct<TqorShapeView>(title);
    frame->CreateUniqueName();
    frame->SetBounds(100, 260, BandWidth - 200, 170);
    // The column captions start with the list, on the second page.
    s.Header({{0, "Part"}, {80, "Description"}, {420, "On hand"}, {540, "List price"}},
             {QStringLiteral("On hand"), QStringLiteral("List price")})
        ->PrintOnFirstPage = false;
    // Every part: the catalogue walks its own, untied copy of the parts.
    auto* data = s.Data(QStringLiteral("AllParts"));
    TSample::Cells(data, {{0, Field("AllParts", "Part No")},
                          {80, Field("AllParts", "Description")},
                          {420, Field("AllParts", "On Hand")},
                          {540, Field("AllParts", "List Price")}});
    TSample::MoneyCells(data, {Field("AllParts", "List Price")});
    // On Hand gets no number format. It is only right-aligned to sit under its caption, which
    // Header right-aligns as well.
    TSample::CellOf(data, Field("AllParts", "On Hand"))->SetHAlign(haRight);
    s.Footer();
}

void Interactive(TSample& s) {
    s.Title(QStringLiteral("Click a company to open its page on the web"));
    auto* data = s.Data(QStringLiteral("Customers"));
    TSample::Cells(data, {{0, Field("Customers", "Company")}, {300, Field("Customers", "Contact")}});
    // Cells makes its memos from left to right, so the front object is the company cell.
    auto* company = ObjectAs<TqorMemoView>(data->Objects().front());
    company->SetCursor(crHandPoint);
    // The link ends with the customer-number expression, so each row's URL carries its own Cust
    // No.
    company->SetURL(QStringLiteral("https://example.com/customers/") + Field("Customers", "Cust No"));
    company->Font()->SetStyle({fsUnderline});
    company->Font()->SetColor(0xFF0000C0);
    s.Footer();
}

void Shapes(TSample& s) {
    s.Title(QStringLiteral("Rotated texts, fills and shapes"));
    auto* band = s.Block(260);
    // The five kinds sit at left edges 10, 150, 290, 430 and 570, each 120 wide. The last one ends
    // at 690, inside the 718 band.
    const TqorShapeKind kinds[] = {skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond};
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        auto* shape = Construct<TqorShapeView>(band);
        shape->CreateUniqueName();
        shape->SetBounds(10 + i * 140, 10, 120, 90);
        shape->SetShape(kinds[i]);
        // The OR forces the alpha byte to FF, and each step adds 0x201000. So i = 1 gives 0x5080B0
        // and i = 4 gives 0xB0B0B0.
        shape->SetColor(0xFF000000 | (0x3070B0 + i * 0x201000));
    }
    for (int angle : {0, 90, 180, 270}) {
        // The left edges are 40 + angle × 1.5: 40, 175, 310 and 445 for 0, 90, 180 and 270. Each
        // box is 120 square, so neighbours sit 15 apart.
        TqorMemoView* memo =
            TSample::Memo(band, 40 + angle * 1.5L, 120, 120, 120, QStringLiteral("%1 degrees").arg(angle));
        memo->SetRotation(angle);
        memo->SetHAlign(haCenter);
        memo->SetColor(Sand);
        // All four frame sides are drawn, so the box outline shows where each turned text sits in
        // its square.
        memo->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    }
    auto* line = Construct<TqorLineView>(band);
    line->CreateUniqueName();
    // This is a zero-high line at 250, under the rotated boxes, which end at 240.
    line->SetBounds(0, 250, BandWidth, 0);
    s.Footer();
}

void HtmlTags(TSample& s) {
    s.Title(QStringLiteral("Text with tags"));
    auto* band = s.Block(140);
    TqorMemoView* memo =
        TSample::Memo(band, 0, 0, BandWidth, 140,
                      QStringLiteral("Text objects read a few tags: <b>bold</b>, <i>italic</i>, "
                                     "<u>underlined</u> and <strike>struck out</strike> words, "
                                     "<font color=\"#C02020\">coloured</font> words, "
                                     "x<sup>2</sup> and H<sub>2</sub>O.\n"
                                     "Tags may <b><i>nest</i></b>, and the rest of the text "
                                     "wraps as usual."));
    // The setting is per memo, so the data row below turns it on for itself as well.
    memo->SetAllowHTMLTags(true);
    memo->SetVAlign(vaTop);
    memo->Font()->SetSize(12);
    auto* data = s.Data(QStringLiteral("Customers"));
    // The tags wrap the field expressions, so each customer's company prints bold and its city
    // italic.
    TqorMemoView* row =
        TSample::Memo(data, 0, 0, BandWidth, Row,
                      QStringLiteral("<b>") + Field("Customers", "Company") + QStringLiteral("</b> in <i>") +
                          Field("Customers", "City") + QStringLiteral("</i>"));
    row->SetAllowHTMLTags(true);
    s.Footer();
}

void KeepGroupTogether(TSample& s) {
    s.Title(QStringLiteral("The sales of each customer kept on one page"));
    auto* group = s.Band<TqorGroupHeader>(24);
    group->Condition = QStringLiteral("Sales.\"Company\"");
    // With KeepTogether set, the header asks that a company's header and its sales print on one
    // page.
    group->KeepTogether = true;
    // With no right edge given, the company caption spans the whole band width on its Sea fill.
    TSample::Cells(group, {{0, Field("Sales", "Company")}}, true, Sea);
    auto* data = s.Data(QStringLiteral("Sales"));
    TSample::Cells(
        data,
        {{20, Field("Sales", "SaleDate")}, {200, Field("Sales", "Country")}, {400, Field("Sales", "Amount")}},
        false, 0, 560);
    TSample::MoneyCells(data, {Field("Sales", "Amount")});
    s.Band<TqorGroupFooter>(10);
    s.Footer();
}

void Outline(TSample& s) {
    s.Title(QStringLiteral("Countries by continent, with an outline"));
    auto* group = s.Band<TqorGroupHeader>(24);
    group->Condition = QStringLiteral("Country.\"Continent\"");
    // The outline text is an expression without brackets. The group adds one entry per continent,
    // and the data band adds each country's name under it.
    group->OutlineText = QStringLiteral("Country.\"Continent\"");
    TSample::Cells(group, {{0, Field("Country", "Continent")}}, true, Sea);
    auto* data = s.Data(QStringLiteral("Country"));
    data->OutlineText = QStringLiteral("Country.\"Name\"");
    TSample::Cells(data, {{20, Field("Country", "Name")},
                          {260, Field("Country", "Capital")},
                          {480, Field("Country", "Population")}});
    // Population gets the whole-number format with thousands separators and is right-aligned.
    TSample::NumberCells(data, {Field("Country", "Population")});
    s.Band<TqorGroupFooter>(10);
    s.Report()->PreviewOptions()->OutlineVisible = true;
    // Wide enough for "North America" and "United Kingdom" under their continents.
    s.Report()->PreviewOptions()->OutlineWidth = 180;
    s.Footer();
}

void Anchors(TSample& s) {
    // Each continent starts a page, where the script sets an anchor named after it. The links at
    // the top go to the anchors or to a page by its number; each country links to the web.
    const auto link = [](TqorMemoView* memo, const QString& url) {
        memo->SetURL(url);
        memo->Font()->SetColor(0xFF0000C0);
        memo->Font()->SetStyle({fsUnderline});
    };
    s.Title(QStringLiteral("Links to anchors, to pages and to the web"));
    auto* links = s.Block(Row * 2);
    TSample::Memo(links, 0, 0, 90, Row, QStringLiteral("Continents:"));
    // These names must equal the Continent values in the Country data, because each link looks for
    // an anchor that the script names after that value.
    const char* continents[] = {"Africa", "Asia", "Europe", "North America", "Oceania", "South America"};
    for (int i = 0; i < int(std::size(continents)); ++i) {
        const QString continent = QString::fromLatin1(continents[i]);
        // The links sit at 90 + i × 104 (90, 194, and so on up to 610), each 100 wide, so the last
        // ends at 710. A leading # makes the URL point at an anchor of that name.
        link(TSample::Memo(links, 90 + i * 104.0L, 0, 100, Row, continent), u'#' + continent);
    }
    // "@2" is the page form of a link and goes to page 2. It sits on the block's second row, at
    // top Row.
    link(TSample::Memo(links, 0, Row, 150, Row, QStringLiteral("Go to page 2")), QStringLiteral("@2"));

    auto* group = s.Band<TqorGroupHeader>(34);
    group->Condition = QStringLiteral("Country.\"Continent\"");
    // StartNewPage puts each continent at the top of a new page, so the anchor the script adds
    // there marks where the continent starts.
    group->StartNewPage = true;
    // The event names a procedure in the report script set below, and the two names must match.
    group->OnBeforePrint = QStringLiteral("ContinentBeforePrint");
    TSample::Underline(
        TSample::Bold(TSample::Memo(group, 0, 6, BandWidth, 24, Field("Country", "Continent")), 14));
    // The band is 50 high: the 22-high name at 4 and the capital line at 26, ending at 46.
    auto* detail = s.Data(QStringLiteral("Country"), 50);
    TSample::Bold(TSample::Memo(detail, 0, 4, 400, 22, Field("Country", "Name")), 12);
    TSample::Memo(detail, 0, 26, 400, Row, QStringLiteral("Capital: ") + Field("Country", "Capital"));
    link(TSample::Memo(detail, 420, 4, 298, Row, QStringLiteral("Search the web")),
         QStringLiteral("https://duckduckgo.com/?q=") + Field("Country", "Name"));
    // The header is placed at the top of its new page before it prints: the anchor is there.
    s.Report()->ScriptText()->SetText(
        QStringLiteral("procedure ContinentBeforePrint(Sender: TqorComponent);\n"
                       "begin\n"
                       "  Engine.AddAnchor(Report.Calc('Country.\"Continent\"'));\n"
                       "end;\n"
                       "\n"
                       "begin\n"
                       "end."));
    s.Footer();
}

void Unicode(TSample& s) {
    s.Title(QStringLiteral("Greetings in many scripts"));
    s.Header({{0, "Language"}, {120, "Script"}, {260, "Greeting"}});
    auto* data = s.Data(QStringLiteral("Unicode"), 24);
    TSample::Cells(data, {{0, Field("Unicode", "Language")},
                          {120, Field("Unicode", "Script")},
                          {260, Field("Unicode", "Greeting")}});
    // The last cell Cells made, the greeting, gets 12 points, and the 24-high band leaves room for
    // it.
    ObjectAs<TqorMemoView>(data->Objects().back())->Font()->SetSize(12);
    s.Footer();
}

void EndlessPage(TSample& s, bool width) {
    s.Title(width ? QStringLiteral("One page as wide and as long as its data")
                  : QStringLiteral("One page as long as its data"));
    // Height always grows with the data. Width grows only in the second of the two samples. Alone
    // among the samples in this file, this one places no page footer.
    s.Page()->EndlessHeight = true;
    s.Page()->EndlessWidth = width;
    // Total and Paid are named as right-aligned captions because both columns show money, which
    // Money right-aligns.
    s.Header({{0, "Order"}, {80, "Customer"}, {180, "Sold"}, {320, "Shipped"}, {460, "Total"}, {580, "Paid"}},
             {QStringLiteral("Total"), QStringLiteral("Paid")});
    auto* data = s.Data(QStringLiteral("Orders"));
    TSample::Cells(data, {{0, Field("Orders", "Order No")},
                          {80, Field("Orders", "Cust No")},
                          {180, Field("Orders", "Sale Date")},
                          {320, Field("Orders", "Ship Date")},
                          {460, Field("Orders", "Items Total")},
                          {580, Field("Orders", "Amount Paid")}});
    TSample::MoneyCells(data, {Field("Orders", "Items Total"), Field("Orders", "Amount Paid")});
}

void DrillDown(TSample& s, bool nested) {
    // Countries by continent; nested: the sales of each country by customer.
    const QString dataSet = nested ? QStringLiteral("Sales") : QStringLiteral("Country");
    const QString outerField = nested ? QStringLiteral("Country") : QStringLiteral("Continent");
    s.Title(nested ? QStringLiteral("Countries open into customers, customers into their sales")
                   : QStringLiteral("Click a continent to show or hide its countries"));
    auto* outer = s.Band<TqorGroupHeader>(24);
    outer->Condition = dataSet + QStringLiteral(".\"") + outerField + u'"';
    // DrillDown makes the header show or hide what lies under it on a click. The "+ " at the start
    // of each caption hints at this.
    outer->DrillDown = true;
    TSample::Cells(outer, {{0, QStringLiteral("+ ") + Field(dataSet, outerField)}}, true, Sea);
    if (nested) {
        auto* inner = s.Band<TqorGroupHeader>(Row);
        inner->Condition = QStringLiteral("Sales.\"Company\"");
        inner->DrillDown = true;
        TSample::Cells(inner, {{20, QStringLiteral("+ ") + Field("Sales", "Company")}}, true, Sand);
    }
    auto* data = s.Data(dataSet);
    if (nested)
        TSample::Cells(data, {{40, Field("Sales", "SaleDate")}, {240, Field("Sales", "Amount")}}, false, 0,
                       400);
    else
        TSample::Cells(data, {{40, Field("Country", "Name")}, {320, Field("Country", "Capital")}});
    TSample::MoneyCells(data, {Field("Sales", "Amount")});
    // The nested sample gets an extra empty 4-high footer for its extra group level.
    if (nested) s.Band<TqorGroupFooter>(4);
    s.Band<TqorGroupFooter>(6);
    s.Footer();
}

// A chart object on `parent` with one series of `kind` and the title `title`; the caller binds it.
TqorChartView* ChartObject(TqorComponent* parent, long double left, long double top, long double width,
                           long double height, TqorChartSeries kind, const QString& title) {
    auto* chart = Construct<TqorChartView>(parent);
    chart->CreateUniqueName();
    chart->SetBounds(left, top, width, height);
    // The chart starts with a single series of the given kind, which becomes Series(0) and
    // Items(0) for the caller to bind.
    chart->AddSeries(kind);
    chart->Chart()->Title()->Text = title;
    chart->Chart()->Title()->Font()->Color = Ink;
    // Only a pie shows its legend.
    chart->Chart()->Legend()->Visible = kind == csPie;
    return chart;
}

void Charts(TSample& s) {
    s.Title(QStringLiteral("Charts"));
    // Filled once: the most populous countries from the country table, the rest summed up, and a
    // pie of fixed figures.
    auto* top = s.Block(250);
    // No band reads Country here. The chart refers to it by dataset name, and expressions find
    // datasets in the report's list by user name, so it is registered by hand.
    s.UseDataSet(QStringLiteral("Country"));
    TqorChartView* people =
        ChartObject(top, 0, 0, 440, 240, csHorizBar, QStringLiteral("Population in millions"));
    people->Chart()->Series(0)->ColorEachPoint = true;
    people->Chart()->Series(0)->Marks()->Visible = true;
    people->Chart()->Series(0)->Marks()->Style = smsValue;
    TqorSeriesItem* countries = people->SeriesData()->Items(0);
    countries->SetDataType(dtDBData);
    countries->SetDataSetName(QStringLiteral("Country"));
    // Source 0 gives the labels and source 1 the values. Dividing the population by 1000000 gives
    // millions, to match the title.
    countries->SetSource(0, QStringLiteral("Country.\"Name\""));
    countries->SetSource(1, QStringLiteral("<Country.\"Population\"> / 1000000"));
    // With TopN 9 and the caption "All others", the chart draws at most ten bars.
    countries->SetTopN(9);
    countries->SetTopNCaption(QStringLiteral("All others"));
    // The pie starts at 458 and is 260 wide, ending at 718, flush with the band. The bar chart
    // ends at 440, leaving 18 between them.
    TqorChartView* regions = ChartObject(top, 458, 0, 260, 240, csPie, QStringLiteral("Sales by region"));
    regions->Chart()->View3DOptions()->Elevation = 315;
    TqorSeriesItem* shares = regions->SeriesData()->Items(0);
    shares->SetDataType(dtFixedData);
    // Fixed data comes as semicolon lists, one entry per slice: four labels, four values summing
    // to 100 and four colours in the same order.
    shares->SetSource(0, QStringLiteral("North;South;East;West"));
    shares->SetSource(1, QStringLiteral("38;27;21;14"));
    shares->SetSource(2, QStringLiteral("clSteelBlue;clSeaGreen;clGoldenrod;clIndianRed"));

    // Collected while the report runs: each country's sales, drawn under its list.
    auto* country = s.Band<TqorGroupHeader>(26);
    country->Condition = QStringLiteral("Sales.\"Country\"");
    TSample::Underline(
        TSample::Bold(TSample::Memo(country, 0, 4, BandWidth, 20, Field("Sales", "Country")), 12));
    // The sales rows are 18 high, shorter than Row, to keep each country's list compact above its
    // 150-high chart footer.
    auto* data = s.Data(QStringLiteral("Sales"), 18);
    TSample::Cells(
        data,
        {{0, Field("Sales", "Company")}, {300, Field("Sales", "SaleDate")}, {460, Field("Sales", "Amount")}},
        false, 0, 600);
    TSample::MoneyCells(data, {Field("Sales", "Amount")});
    // The footer holds a 138-high chart placed at 6, ending 6 short of the footer's bottom.
    auto* footer = s.Band<TqorGroupFooter>(150);
    TqorChartView* amounts = ChartObject(footer, 0, 6, BandWidth, 138, csBar, QString());
    amounts->Chart()->Series(0)->SeriesColor = 0xFF4F81BD;
    TqorSeriesItem* sales = amounts->SeriesData()->Items(0);
    sales->SetDataType(dtBandData);
    // SetDataBand ties the points to the Sales band above. Source 0 labels each point with its
    // date as day and short month, and source 1 gives the amount.
    sales->SetDataBand(data);
    sales->SetSource(0, QStringLiteral("FormatDateTime('d mmm', <Sales.\"SaleDate\">)"));
    sales->SetSource(1, QStringLiteral("Sales.\"Amount\""));
    s.Footer();
}

// ---- dialogs and script

// A dialog page asked before the report's pages, sized by its client area.
TqorDialogPage* NewDialog(TSample& s, const QString& caption, long double width, long double height) {
    // The dialog is made with the report as its parent. Its client area is width by height, and
    // the single border keeps that size fixed.
    auto* dialog = Construct<TqorDialogPage>(s.Report());
    dialog->CreateUniqueName();
    dialog->SetCaption(caption);
    dialog->SetBorderStyle(bsSingle);
    dialog->SetClientWidth(width);
    dialog->SetClientHeight(height);
    return dialog;
}

// A control of class T named `name`, at a place in its parent; its own default size unless given.
template <typename T>
T* Control(TqorComponent* parent, const QString& name, long double left, long double top,
           long double width = 0, long double height = 0) {
    auto* control = Construct<T>(parent);
    // Controls get a fixed name, not a unique one, because expressions and the script reach them
    // by name: NameEdit.Text, Size1.Checked, ListDate.Date.
    control->SetName(name);
    control->SetLeft(left);
    control->SetTop(top);
    // A width or height of 0, the default, keeps the control's own size.
    if (width > 0) control->SetWidth(width);
    if (height > 0) control->SetHeight(height);
    return control;
}

TqorButtonControl* DialogButton(TqorComponent* parent, const QString& name, const QString& caption,
                                TModalResult result, long double left, long double top) {
    auto* button = Control<TqorButtonControl>(parent, name, left, top);
    button->SetCaption(caption);
    button->SetModalResult(result);
    // mrOk makes the button the default one and mrCancel the cancel one. Any other result sets
    // neither.
    button->SetDefault(result == mrOk);
    button->SetCancel(result == mrCancel);
    return button;
}

TqorGradientView* Gradient(TqorComponent* parent, long double left, long double top, long double width,
                           long double height, TqorGradientStyle style, TAlphaColor begin, TAlphaColor end) {
    auto* gradient = Construct<TqorGradientView>(parent);
    gradient->CreateUniqueName();
    gradient->SetBounds(left, top, width, height);
    gradient->Style = style;
    gradient->BeginColor = begin;
    gradient->EndColor = end;
    return gradient;
}

void HelloQorbis(TSample& s) {
    // The dialog is 300 by 110. The edit spans 16 to 284, keeping a 16 margin on both sides.
    TqorDialogPage* dialog = NewDialog(s, QStringLiteral("Hello Qorbis"), 300, 110);
    Control<TqorLabelControl>(dialog, QStringLiteral("Question"), 16, 16)
        ->SetCaption(QStringLiteral("What is your name?"));
    // The control is named NameEdit because the greeting below reads [NameEdit.Text], so the two
    // names must match.
    Control<TqorEditControl>(dialog, QStringLiteral("NameEdit"), 16, 38, 268)
        ->SetText(QStringLiteral("Qorbis"));
    DialogButton(dialog, QStringLiteral("OkButton"), QStringLiteral("OK"), mrOk, 209, 72);

    auto* band = s.Block(120);
    // The gradient fills the whole 718 by 120 band behind the text.
    Gradient(band, 0, 0, BandWidth, 120, gsVertCenter, Sea, Ink);
    TqorMemoView* hello =
        TSample::Memo(band, 0, 30, BandWidth, 60, QStringLiteral("Hello, [NameEdit.Text]!"));
    hello->SetHAlign(haCenter);
    hello->Font()->SetSize(28);
    hello->Font()->SetStyle({fsBold});
    hello->Font()->SetColor(claWhite);
    s.Footer();
}

void AskForParameters(TSample& s) {
    TqorDialogPage* dialog = NewDialog(s, QStringLiteral("Which countries?"), 320, 210);
    Control<TqorLabelControl>(dialog, QStringLiteral("ContinentLabel"), 16, 16)
        ->SetCaption(QStringLiteral("Continent:"));
    // The list is one string with CR LF breaks. Index 2 selects Europe, the third line.
    auto* continent = Control<TqorComboBoxControl>(dialog, QStringLiteral("ContinentBox"), 110, 12, 194);
    continent->SetText(
        QStringLiteral("Africa\r\nAsia\r\nEurope\r\nNorth America\r\nOceania\r\nSouth America"));
    continent->SetItemIndex(2);
    // The radio buttons are named Size0 to Size2 and sit at tops 20, 42 and 64 inside the 92-high
    // group. The script reads Size1 and Size2, so Size0 stands for no limit.
    auto* size = Control<TqorGroupBoxControl>(dialog, QStringLiteral("SizeGroup"), 16, 44, 288, 92);
    size->SetCaption(QStringLiteral("People"));
    const char* sizes[] = {"Any number", "Over 10 million", "Over 50 million"};
    for (int i = 0; i < 3; ++i) {
        auto* radio =
            Control<TqorRadioButtonControl>(size, QStringLiteral("Size%1").arg(i), 12, 20 + i * 22, 200);
        radio->SetCaption(QString::fromLatin1(sizes[i]));
        // Only the first button, "Any number", starts checked.
        radio->SetChecked(i == 0);
    }
    auto* capitals = Control<TqorCheckBoxControl>(dialog, QStringLiteral("ShowCapitals"), 16, 146, 200);
    capitals->SetCaption(QStringLiteral("Show the capitals"));
    capitals->SetChecked(true);
    DialogButton(dialog, QStringLiteral("OkButton"), QStringLiteral("OK"), mrOk, 148, 176);
    DialogButton(dialog, QStringLiteral("CancelButton"), QStringLiteral("Cancel"), mrCancel, 229, 176);

    s.Title(QStringLiteral("Countries as the dialog asked"));
    s.Header({{0, "Country"}, {240, "Capital"}, {480, "People"}}, {QStringLiteral("People")});
    auto* data = s.Data(QStringLiteral("Country"));
    TSample::Cells(data, {{0, Field("Country", "Name")},
                          {240, Field("Country", "Capital")},
                          {480, Field("Country", "Population")}});
    TSample::NumberCells(data, {Field("Country", "Population")});
    // The procedure runs before each country row prints and decides whether the row shows.
    data->OnBeforePrint = QStringLiteral("CountryBeforePrint");
    // %1 becomes the data band's name and %2 the name of its second cell, Capital. A row shows
    // when its continent equals the chosen line and its population is strictly greater than the
    // limit. With "Over 10 million" checked, a country of exactly 10000000 is hidden.
    s.Report()->ScriptText()->SetText(
        QStringLiteral("procedure CountryBeforePrint(Sender: TqorComponent);\n"
                       "var Least: Double;\n"
                       "begin\n"
                       "  Least := 0;\n"
                       "  if Size1.Checked then Least := 10000000;\n"
                       "  if Size2.Checked then Least := 50000000;\n"
                       "  %1.Visible := (Report.Calc('Country.\"Continent\"') = "
                       "ContinentBox.Items[ContinentBox.ItemIndex])\n"
                       "    and (Report.Calc('Country.\"Population\"') > Least);\n"
                       "  %2.Visible := ShowCapitals.Checked;\n"
                       "end;\n"
                       "\n"
                       "begin\n"
                       "end.")
            .arg(data->Name(), data->Objects().at(1)->Name()));
    s.Footer();
}

void ControlsAndEvents(TSample& s) {
    TqorDialogPage* dialog = NewDialog(s, QStringLiteral("Make a list"), 420, 300);
    // The date box starts at today.
    dialog->OnActivate = QStringLiteral("ListDialogActivate");
    auto* entry = Control<TqorGroupBoxControl>(dialog, QStringLiteral("EntryGroup"), 12, 8, 396, 56);
    entry->SetCaption(QStringLiteral("New entry (Return adds it)"));
    auto* edit = Control<TqorEditControl>(entry, QStringLiteral("EntryEdit"), 10, 22, 290);
    // Return in the edit runs EntryKeyDown, which calls AddClick and sets Key to 0 so the key goes
    // no further.
    edit->OnKeyDown = QStringLiteral("EntryKeyDown");
    // No width or height is given, so the button keeps its own default size.
    auto* add = Control<TqorButtonControl>(entry, QStringLiteral("AddButton"), 310, 20);
    add->SetCaption(QStringLiteral("Add"));
    add->OnClick = QStringLiteral("AddClick");
    auto* list = Control<TqorListBoxControl>(dialog, QStringLiteral("Entries"), 12, 74, 200, 150);
    // The list starts with three entries, and the count label below starts at "3 entries" to
    // match. CountEntries keeps the label in step after each add or removal.
    list->Items()->SetText(QStringLiteral("Apples\r\nBread\r\nCheese"));
    list->OnDblClick = QStringLiteral("EntriesDblClick");
    Control<TqorLabelControl>(dialog, QStringLiteral("CountLabel"), 12, 230)
        ->SetCaption(QStringLiteral("3 entries"));
    Control<TqorLabelControl>(dialog, QStringLiteral("Hint"), 12, 250)
        ->SetCaption(QStringLiteral("Double-click an entry to remove it."));
    auto* numbered = Control<TqorCheckBoxControl>(dialog, QStringLiteral("Numbered"), 224, 74, 184);
    numbered->SetCaption(QStringLiteral("Number the entries"));
    Control<TqorLabelControl>(dialog, QStringLiteral("DateLabel"), 224, 100)
        ->SetCaption(QStringLiteral("Date:"));
    // ListDate gets today's date from ListDialogActivate when the dialog opens, and the report
    // prints it through DateToStr.
    Control<TqorDateEditControl>(dialog, QStringLiteral("ListDate"), 224, 118, 184);
    Control<TqorLabelControl>(dialog, QStringLiteral("NotesLabel"), 224, 146)
        ->SetCaption(QStringLiteral("Notes:"));
    Control<TqorMemoControl>(dialog, QStringLiteral("Notes"), 224, 164, 184, 60)
        ->Lines()
        ->SetText(QStringLiteral("Bring a bag."));
    DialogButton(dialog, QStringLiteral("OkButton"), QStringLiteral("OK"), mrOk, 333, 266);

    s.Title(QStringLiteral("A list made in a dialog"));
    auto* band = s.Block(Row * 2);
    // A stretched band holding a smActualHeight memo grows by as many lines as the entry list has.
    band->Stretched = true;
    TSample::Memo(band, 0, 0, BandWidth, Row, QStringLiteral("For [DateToStr(ListDate.Date)]"));
    TqorMemoView* entries = TSample::Memo(band, 20, Row, BandWidth - 20, Row, QString());
    // The memo is renamed ListText because ListBeforePrint fills it by that name. Its text starts
    // empty and only the script sets it.
    entries->SetName(QStringLiteral("ListText"));
    entries->SetStretchMode(smActualHeight);
    entries->SetVAlign(vaTop);
    // The notes get a block of their own, which also stretches with the note text.
    auto* notes = s.Block(Row);
    notes->Stretched = true;
    TSample::Memo(notes, 0, 0, BandWidth, Row, QStringLiteral("Notes: [Notes.Lines.Text]"))
        ->SetStretchMode(smActualHeight);
    band->OnBeforePrint = QStringLiteral("ListBeforePrint");
    // AddClick ignores an empty edit but still clears it and recounts. EntriesDblClick deletes
    // nothing when no entry is selected. ListBeforePrint joins the entries with CR LF and puts "1.
    // ", "2. " and so on before them when Numbered is checked.
    s.Report()->ScriptText()->SetText(
        QStringLiteral("procedure CountEntries;\n"
                       "begin\n"
                       "  CountLabel.Caption := IntToStr(Entries.Items.Count) + ' entries';\n"
                       "end;\n"
                       "\n"
                       "procedure AddClick(Sender: TqorComponent);\n"
                       "begin\n"
                       "  if EntryEdit.Text <> '' then Entries.Items.Add(EntryEdit.Text);\n"
                       "  EntryEdit.Text := '';\n"
                       "  CountEntries;\n"
                       "end;\n"
                       "\n"
                       "procedure EntryKeyDown(Sender: TqorComponent; var Key: Word; Shift: Integer);\n"
                       "begin\n"
                       "  if Key = 13 then\n"
                       "  begin\n"
                       "    AddClick(Sender);\n"
                       "    Key := 0;\n"
                       "  end;\n"
                       "end;\n"
                       "\n"
                       "procedure EntriesDblClick(Sender: TqorComponent);\n"
                       "begin\n"
                       "  if Entries.ItemIndex >= 0 then Entries.Items.Delete(Entries.ItemIndex);\n"
                       "  CountEntries;\n"
                       "end;\n"
                       "\n"
                       "procedure ListBeforePrint(Sender: TqorComponent);\n"
                       "var i: Integer; Text: String;\n"
                       "begin\n"
                       "  Text := '';\n"
                       "  for i := 0 to Entries.Items.Count - 1 do\n"
                       "  begin\n"
                       "    if Numbered.Checked then Text := Text + IntToStr(i + 1) + '. ';\n"
                       "    Text := Text + Entries.Items[i] + #13#10;\n"
                       "  end;\n"
                       "  ListText.Text := Text;\n"
                       "end;\n"
                       "\n"
                       "procedure ListDialogActivate(Sender: TqorComponent);\n"
                       "begin\n"
                       "  ListDate.Date := Date;\n"
                       "end;\n"
                       "\n"
                       "begin\n"
                       "end."));
    s.Footer();
}

const std::vector<TSampleInfo>& OwnSamples() {
    // The list is built once, on first call. Each number becomes the template's file name, and the
    // numbers need not be consecutive.
    static const std::vector<TSampleInfo> samples = {
        {1, "Simple group",
         "A group header starts each letter of the alphabet, and the group footer counts its customers.",
         SimpleGroup},
        {2, "Simple list",
         "A plain list: one data band prints every customer, with a title, column captions on every page and "
         "page numbers.",
         SimpleList},
        {3, "Nested group", "Two group headers, by country and by customer, nest the list of sales.",
         NestedGroup},
        {4, "Master-Detail-SubDetail",
         "Three levels linked master to detail: customers, their orders and the items of each order.",
         [](TSample& s) { MasterDetail(s, false); }},
        {5, "Master-Detail-Detail",
         "Orders with their items, and under each item the part it names: three linked data bands.",
         [](TSample& s) { MasterDetail(s, true); }},
        {6, "Multi-column list",
         "The page prints in two columns; the list flows from the first column into the second.",
         MultiColumnList},
        {7, "Multi-column band",
         "The data band has three columns: each customer becomes a card, three to a row.", MultiColumnBand},
        {8, "Memos and pictures", "Pictures and long texts from the data: the notes grow with their text.",
         [](TSample& s) { MemosAndPictures(s, false); }},
        {9, "Split bands", "Bands taller than the room left on a page are split and go on on the next one.",
         [](TSample& s) { MemosAndPictures(s, true); }},
        {10, "Subreports", "A subreport prints each customer's orders inside the customer's band.",
         [](TSample& s) { Subreports(s, false); }},
        {11, "Side-by-side subreports", "Two subreports on one band print two lists next to each other.",
         [](TSample& s) { Subreports(s, true); }},
        {12, "Report with title page",
         "The report title fills the first page; the list starts on the second.", TitlePage},
        {13, "Interactive report",
         "Click a company name: the hand cursor shows it is a link, and the preview opens the web page the "
         "text object links to.",
         Interactive},
        {24, "Charts",
         "Chart objects: the most populous countries from a table, fixed figures as a pie, and each "
         "country's sales collected while its group prints.",
         Charts},
        {31, "Rotation, fills and shapes",
         "Shapes of every kind with fills, and texts turned by a quarter, a half and three quarters.",
         Shapes},
        {32, "HTML tags", "Text objects format words with a few HTML tags.", HtmlTags},
        {33, "Keep group together", "Each customer's orders stay together on one page.", KeepGroupTogether},
        {34, "Preview outline", "Continents and countries add entries to the outline beside the preview.",
         Outline},
        {35, "URLs, Anchors",
         "Links to anchors the script sets where each continent starts, to a page by its number, and to the "
         "web.",
         Anchors},
        {36, "Unicode", "Greetings in many languages and scripts, right to left ones included.", Unicode},
        {41, "Hello Qorbis", "A dialog asks for a name before the report greets it over a gradient.",
         HelloQorbis},
        {42, "Ask for parameters",
         "A dialog asks which continent, how many people and whether to show capitals; the list follows the "
         "answers.",
         AskForParameters},
        {43, "Controls and events",
         "A dialog whose buttons, keys and list react through script procedures; the report prints what was "
         "made in it.",
         ControlsAndEvents},
        {93, "Endlesspage height", "One page, as long as the list needs.",
         [](TSample& s) { EndlessPage(s, false); }},
        {94, "Endlesspage width and height", "One page that grows in both directions.",
         [](TSample& s) { EndlessPage(s, true); }},
        {97, "Drill-down groups", "Click a continent to show or hide its countries.",
         [](TSample& s) { DrillDown(s, false); }},
        {98, "Drill-down nested groups", "Countries open into customers, and customers into their sales.",
         [](TSample& s) { DrillDown(s, true); }},
    };
    return samples;
}

// Every sample, by number.
std::vector<TSampleInfo> Samples() {
    // The own, cross-tab and dot-matrix samples are merged into one list and sorted by number.
    // std::sort is not stable, so two entries sharing a number would come in no set order and both
    // would be saved to the same file.
    std::vector<TSampleInfo> samples;
    for (const auto* list : {&OwnSamples(), &qorVitrineCrossSamples(), &qorVitrineDotMatrixSamples()})
        samples.insert(samples.end(), list->begin(), list->end());
    std::sort(samples.begin(), samples.end(),
              [](const TSampleInfo& a, const TSampleInfo& b) { return a.Number < b.Number; });
    return samples;
}

} // namespace

QList<int> qorVitrineTemplateNumbers() {
    // Samples is rebuilt on every call. The numbers come in ascending order, the same order in
    // which the templates are written.
    QList<int> numbers;
    for (const TSampleInfo& info : Samples())
        numbers.append(info.Number);
    return numbers;
}

void qorWriteVitrineTemplates(const QString& folder) {
    for (const TSampleInfo& info : Samples()) {
        // Each sample gets a fresh TSample and so its own report. The name is read as Latin-1 and
        // the description as UTF-8.
        TSample sample(QString::fromLatin1(info.Name), QString::fromUtf8(info.Description));
        info.Build(sample);
        // Number 24, for example, is saved as folder/24.qo3. If a build or a save throws, the loop
        // stops there, and files written earlier remain.
        sample.Save(QStringLiteral("%1/%2.qo3").arg(folder).arg(info.Number));
    }
}
