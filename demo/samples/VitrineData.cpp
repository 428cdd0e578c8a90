// The showcase's data packets, written from fixed tables and a fixed seed.
#include "demo/samples/VitrineSamples.h"

#include "platform/Exceptions.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// A fixed sequence of numbers, the same on every machine.
class TSequence {
public:
    // This is one 64-bit linear congruential step with widely used constants. Only the bits from
    // 33 up are kept, since the low bits of such a sequence repeat quickly. The result lies in
    // 0..bound-1, and `bound` must be positive.
    int Next(int bound) {
        FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((FState >> 33) % uint64_t(bound));
    }

private:
    // This is the fixed seed. Each TSequence starts from it again, so WriteTrade and WriteCross
    // draw the same opening numbers.
    uint64_t FState = 20261213;
};

// The description of one field of a packet; `Width` and `Subtype` are written only when set.
struct TPacketField {
    TPacketField(const char* name, const char* type, int width = 0, const char* subtype = "")
        : Name(QString::fromLatin1(name)), Type(QString::fromLatin1(type)), Width(width),
          Subtype(QString::fromLatin1(subtype)) {}
    QString Name;
    QString Type;    // the packet's field type
    int Width = 0;   // strings
    QString Subtype; // "Money", "Text", "Graphics"
};

// One data packet: fields, then rows of values in field order (an empty value is Null).
class TPacket {
public:
    // The fields fix the column order of every row added later.
    explicit TPacket(std::vector<TPacketField> fields) : FFields(std::move(fields)) {}
    // Rows are kept as given; their length is not checked against the field count.
    void Add(const QStringList& values) { FRows.push_back(values); }

    // The packet is written as METADATA (FIELDS and an empty PARAMS) followed by ROWDATA.
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an earlier file as it was. A failure to open or to commit throws EFCreateError.
    void Save(const QString& fileName) const {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(fileName));
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        // The XML declaration is version 1.0 and marked standalone.
        xml.writeStartDocument(QStringLiteral("1.0"), true);
        xml.writeStartElement(QStringLiteral("DATAPACKET"));
        xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
        xml.writeStartElement(QStringLiteral("METADATA"));
        xml.writeStartElement(QStringLiteral("FIELDS"));
        for (const TPacketField& f : FFields) {
            xml.writeEmptyElement(QStringLiteral("FIELD"));
            // A fieldname is written only when the stored name differs. "Species No" gets
            // fieldname "Species No" and attrname "Species_No", while "Company" gets an attrname
            // alone.
            if (AttrName(f.Name) != f.Name) xml.writeAttribute(QStringLiteral("fieldname"), f.Name);
            xml.writeAttribute(QStringLiteral("attrname"), AttrName(f.Name));
            xml.writeAttribute(QStringLiteral("fieldtype"), f.Type);
            if (!f.Subtype.isEmpty()) xml.writeAttribute(QStringLiteral("SUBTYPE"), f.Subtype);
            // A width is written only when non-zero, which in practice means only for the string
            // fields.
            if (f.Width) xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.Width));
        }
        // This closes FIELDS, and the next end element closes METADATA.
        xml.writeEndElement();
        xml.writeEmptyElement(QStringLiteral("PARAMS"));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("ROWDATA"));
        // Each row becomes an empty ROW element with one attribute per value. Values past the last
        // field are ignored, and fields past the row's end stay absent.
        for (const QStringList& row : FRows) {
            xml.writeEmptyElement(QStringLiteral("ROW"));
            // Only a null QString, as `QString()` gives, is left out and so reads as Null. An
            // empty but non-null string would still write an empty attribute.
            for (size_t i = 0; i < FFields.size() && i < size_t(row.size()); ++i)
                if (!row[i].isNull()) xml.writeAttribute(AttrName(FFields[i].Name), row[i]);
        }
        // This closes ROWDATA, then DATAPACKET, then the document.
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
        // Committing moves the finished file into place.
        if (!file.commit()) throw EFCreateError(QStringLiteral("Cannot write file \"%1\"").arg(fileName));
    }

private:
    // Names that are no XML names ("Species No") are stored under a name that is.
    static QString AttrName(const QString& name) {
        // Each character that is not a letter, a digit or an underscore becomes an underscore, one
        // for one: "Length (cm)" turns into "Length__cm_".
        QString attr = name;
        for (QChar& c : attr)
            if (!c.isLetterOrNumber() && c != u'_') c = u'_';
        return attr;
    }

    std::vector<TPacketField> FFields;
    std::vector<QStringList> FRows;
};

QString Money(double value) {
    // The value is rounded to cents before it is formatted with two decimals: a cost of 24.5 times
    // 1.6 gives "39.20".
    return QString::number(std::round(value * 100) / 100, 'f', 2);
}

QString Day(const QDate& date) {
    // The date is followed by a fixed midnight time, so 6 January 2025 becomes
    // "20250106T00:00:00000". As text these values sort in date order, which the sales sort relies
    // on.
    return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("T00:00:00000");
}

QString Base64(const QByteArray& bytes) {
    // The bytes are Base64-encoded and stored as text.
    return QString::fromLatin1(bytes.toBase64());
}

// ---- customers, orders, items and parts

struct TPlace {
    const char* City;
    const char* State;
    const char* Country;
    const char* Phone;
};

// There are twelve places, and customer `c` takes place c % 12, so the places repeat every twelve
// customers.
const TPlace Places[] = {
    {"Hilo", "HI", "US", "808"},
    {"Key Largo", "FL", "US", "305"},
    {"Monterey", "CA", "US", "831"},
    {"Cairns", "QLD", "Australia", "61 7"},
    {"Exmouth", "WA", "Australia", "61 8"},
    {"Roatan", "", "Honduras", "504"},
    {"Dahab", "", "Egypt", "20 69"},
    {"Bonaire", "", "Netherlands", "599"},
    {"Plymouth", "", "United Kingdom", "44 1752"},
    {"Cebu", "", "Philippines", "63 32"},
    {"Puerto Galera", "", "Philippines", "63 43"},
    {"Cozumel", "QR", "Mexico", "52 987"},
};

// Twelve first parts and six second parts give 72 company names. Customer 13 takes first part 1
// and second part (13 / 12) % 6 = 1, "Coral Gate Dive Centre".
const char* const CompanyFirst[] = {"Harbour Light", "Coral Gate",   "Blue Ledge",   "Deep Current",
                                    "Lagoon Edge",   "Kelp Forest",  "Tide Pool",    "Sandbar",
                                    "Driftwood",     "Anchor Point", "Seahorse Bay", "Pelican Rock"};
const char* const CompanySecond[] = {"Divers",        "Dive Centre",  "Scuba Supply",
                                     "Marine Sports", "Snorkel Shop", "Aquatics"};
// Each list holds sixteen names, matching the `Next(16)` draws.
const char* const FirstNames[] = {"Ana",  "Ben",   "Chloe", "Dario", "Elena", "Farid", "Grace", "Hugo",
                                  "Ines", "Jonas", "Kiri",  "Lena",  "Mateo", "Nora",  "Omar",  "Pia"};
const char* const LastNames[] = {"Alves",  "Brandt",   "Castro", "Dunn",   "Eriksen", "Fischer",
                                 "Garcia", "Hale",     "Iwata",  "Jansen", "Kowal",   "Lind",
                                 "Moreau", "Nakamura", "Okafor", "Price"};
// There are eight streets, matching `Next(8)`.
const char* const Streets[] = {"Shore Road", "Harbour Street", "Reef Avenue", "Palm Lane",
                               "Marina Way", "Lighthouse Row", "Coral Drive", "Beach Walk"};

struct TPart {
    const char* Description;
    double Cost;
};

// There are thirty parts, and part `p` gets PartNo 1000 + p. The items refer to parts by that
// number.
const TPart Parts[] = {
    {"Mask, low volume", 24.5},
    {"Mask, wide view", 31.0},
    {"Snorkel, dry top", 14.75},
    {"Fins, open heel", 48.0},
    {"Fins, full foot", 29.9},
    {"Fins, split blade", 72.0},
    {"Wetsuit 3 mm, short", 89.0},
    {"Wetsuit 5 mm, full", 162.0},
    {"Hood 5 mm", 22.0},
    {"Gloves 3 mm", 18.5},
    {"Boots 5 mm", 34.0},
    {"Regulator, first stage", 198.0},
    {"Regulator, second stage", 145.0},
    {"Octopus regulator", 110.0},
    {"Pressure gauge", 64.0},
    {"Dive computer, wrist", 289.0},
    {"Compass, wrist", 41.0},
    {"Buoyancy jacket", 310.0},
    {"Weight belt", 12.0},
    {"Lead weight 1 kg", 3.2},
    {"Tank 12 l, steel", 235.0},
    {"Tank valve", 58.0},
    {"Dive light, small", 36.0},
    {"Dive light, canister", 240.0},
    {"Surface marker buoy", 19.0},
    {"Reel, 30 m", 27.0},
    {"Dive knife", 26.0},
    {"Logbook", 9.5},
    {"Mesh bag", 11.0},
    {"Defog gel", 4.5},
};

struct TOrderLine {
    int OrderNo;
    int PartNo;
    int Qty;
    int Discount;
};

// One sequence drives all four trade tables, so adding, dropping or moving a draw changes every
// value drawn after it.
void WriteTrade(const QString& folder) {
    TSequence seq;
    // Sixty customers stay under the 72 distinct company names.
    const int customerCount = 60;

    TPacket customers({{"CustNo", "r8"},
                       {"Company", "string", 30},
                       {"Addr1", "string", 30},
                       {"Addr2", "string", 30},
                       {"City", "string", 15},
                       {"State", "string", 20},
                       {"Zip", "string", 10},
                       {"Country", "string", 20},
                       {"Phone", "string", 15},
                       {"FAX", "string", 15},
                       {"TaxRate", "r8"},
                       {"Contact", "string", 20},
                       {"LastInvoiceDate", "dateTime"}});
    // Each order refers to its customer by CustNo. The money fields carry the "Money" subtype.
    TPacket orders({{"OrderNo", "r8"},
                    {"CustNo", "r8"},
                    {"SaleDate", "dateTime"},
                    {"ShipDate", "dateTime"},
                    {"EmpNo", "i4"},
                    {"ShipToContact", "string", 20},
                    {"ShipToAddr1", "string", 30},
                    {"ShipToAddr2", "string", 30},
                    {"ShipToCity", "string", 15},
                    {"ShipToState", "string", 20},
                    {"ShipToZip", "string", 10},
                    {"ShipToCountry", "string", 20},
                    {"ShipToPhone", "string", 15},
                    {"ShipVIA", "string", 7},
                    {"PO", "string", 15},
                    {"Terms", "string", 6},
                    {"PaymentMethod", "string", 7},
                    {"ItemsTotal", "r8", 0, "Money"},
                    {"TaxRate", "r8"},
                    {"Freight", "r8", 0, "Money"},
                    {"AmountPaid", "r8", 0, "Money"}});
    // Each item refers to its order by OrderNo and to its part by PartNo.
    TPacket items({{"ItemNo", "r8"}, {"OrderNo", "r8"}, {"PartNo", "r8"}, {"Qty", "i4"}, {"Discount", "r8"}});
    TPacket parts({{"PartNo", "r8"},
                   {"VendorNo", "r8"},
                   {"Description", "string", 30},
                   {"OnHand", "r8"},
                   {"OnOrder", "r8"},
                   {"Cost", "r8", 0, "Money"},
                   {"ListPrice", "r8", 0, "Money"}});
    // The sales query holds one row per order, carrying the customer's company and country along
    // with the sale.
    TPacket sales({{"CustNo", "r8"},
                   {"Company", "string", 30},
                   {"Country", "string", 20},
                   {"SaleDate", "dateTime"},
                   {"Year", "i4"},
                   {"Month", "i4"},
                   {"Amount", "r8", 0, "Money"}});

    const int partCount = int(std::size(Parts));
    for (int p = 0; p < partCount; ++p) {
        const TPart& part = Parts[p];
        // VendorNo cycles from 2010 to 2015, OnHand lies in 0..59 and OnOrder is 0, 10, 20 or 30.
        // The list price is 1.6 times the cost. A braced list evaluates in order, so OnHand is
        // drawn first.
        parts.Add({QString::number(1000 + p), QString::number(2010 + p % 6),
                   QString::fromLatin1(part.Description), QString::number(seq.Next(60)),
                   QString::number(seq.Next(4) * 10), Money(part.Cost), Money(part.Cost * 1.6)});
    }

    // The sales query comes sorted by country, company and date, as the group samples want it.
    std::vector<QStringList> salesRows;
    // Sale dates fall within 700 days after this date.
    const QDate start(2025, 1, 6);
    // Order and item numbers run on across customers, so each number is unique in its table.
    int orderNo = 1001;
    int itemNo = 1;
    for (int c = 0; c < customerCount; ++c) {
        // Customer numbers step by 7: 1100, 1107, up to 1513.
        const int custNo = 1100 + c * 7;
        const TPlace& place = Places[c % std::size(Places)];
        // Every pair of name parts once, for up to 72 customers.
        const QString company = QStringLiteral("%1 %2").arg(
            QLatin1String(CompanyFirst[c % std::size(CompanyFirst)]),
            QLatin1String(CompanySecond[(c / std::size(CompanyFirst)) % std::size(CompanySecond)]));
        const QString contact = QStringLiteral("%1 %2").arg(QLatin1String(FirstNames[seq.Next(16)]),
                                                            QLatin1String(LastNames[seq.Next(16)]));
        const QString addr =
            QStringLiteral("%1 %2").arg(1 + seq.Next(240)).arg(QLatin1String(Streets[seq.Next(8)]));
        // The chained `arg` calls fill %1 to %3 in turn: the place's prefix, a group from 200 to
        // 899 and one from 1000 to 9999.
        const QString phone = QStringLiteral("%1-%2-%3")
                                  .arg(QLatin1String(place.Phone))
                                  .arg(200 + seq.Next(700))
                                  .arg(1000 + seq.Next(9000));
        // Zip codes run from 10000 to 99998.
        const QString zip = QString::number(10000 + seq.Next(89999));
        // The tax rate is 0, 2.5 or 5 by c % 3, so neighbouring customers differ.
        const double taxRate = (c % 3) * 2.5;
        // The date stays invalid until the first order sets it.
        QDate lastInvoice;

        // Each customer places 2 to 6 orders, so LastInvoiceDate is always set by the time the
        // customer row is written.
        const int orderCount = 2 + seq.Next(5);
        for (int o = 0; o < orderCount; ++o, ++orderNo) {
            const QDate sale = start.addDays(seq.Next(700));
            // Shipping follows the sale by 2 to 11 days.
            const QDate ship = sale.addDays(2 + seq.Next(10));
            if (!lastInvoice.isValid() || sale > lastInvoice) lastInvoice = sale;
            double total = 0;
            // Each order has 1 to 5 lines.
            const int lines = 1 + seq.Next(5);
            for (int l = 0; l < lines; ++l, ++itemNo) {
                const int partIndex = seq.Next(partCount);
                const int qty = 1 + seq.Next(10);
                // The discount is 0, 5 or 10 percent.
                const int discount = seq.Next(3) * 5;
                // A line adds list price times quantity less the discount. Cost 24.5, quantity 2
                // and discount 5 give 39.2 × 2 × 95 / 100 = 74.48.
                total += Parts[partIndex].Cost * 1.6 * qty * (100 - discount) / 100;
                items.Add({QString::number(itemNo), QString::number(orderNo),
                           QString::number(1000 + partIndex), QString::number(qty),
                           QString::number(discount)});
            }
            // Freight runs from 5 to 44.
            const double freight = 5 + seq.Next(40);
            // Three of the four outcomes count as paid.
            const bool paid = seq.Next(4) != 0;
            // ShipToAddr2 stays null and so absent. ItemsTotal rounds the unrounded sum of the
            // lines. AmountPaid is total plus freight, or 0 when unpaid.
            orders.Add({QString::number(orderNo),
                        QString::number(custNo),
                        Day(sale),
                        Day(ship),
                        QString::number(100 + seq.Next(40)),
                        contact,
                        addr,
                        QString(),
                        QString::fromLatin1(place.City),
                        QString::fromLatin1(place.State),
                        zip,
                        QString::fromLatin1(place.Country),
                        phone,
                        QLatin1String(seq.Next(2) ? "Courier" : "Freight"),
                        QStringLiteral("PO-%1").arg(orderNo),
                        QLatin1String(seq.Next(2) ? "Net 30" : "Prepay"),
                        QLatin1String(seq.Next(2) ? "Credit" : "Cash"),
                        Money(total),
                        QString::number(taxRate),
                        Money(freight),
                        Money(paid ? total + freight : 0)});
            // The sale row is collected here and sorted before it goes into the packet.
            salesRows.push_back({QString::number(custNo), company, QString::fromLatin1(place.Country),
                                 Day(sale), QString::number(sale.year()), QString::number(sale.month()),
                                 Money(total)});
        }
        // The customer row comes after its orders, once LastInvoiceDate is known. FAX repeats the
        // phone number.
        customers.Add({QString::number(custNo), company, addr, QString(), QString::fromLatin1(place.City),
                       QString::fromLatin1(place.State), zip, QString::fromLatin1(place.Country), phone,
                       phone, QString::number(taxRate), contact, Day(lastInvoice)});
    }
    // Country, company and sale date are compared as strings. Day's format keeps the dates in date
    // order, so each company's sales run from earliest to latest.
    std::sort(salesRows.begin(), salesRows.end(), [](const QStringList& a, const QStringList& b) {
        return std::tie(a[2], a[1], a[3]) < std::tie(b[2], b[1], b[3]);
    });
    for (const QStringList& row : salesRows)
        sales.Add(row);
    // The five files are written one by one. A throw stops the rest and leaves the files already
    // written in place.
    customers.Save(folder + QStringLiteral("/customer.xml"));
    orders.Save(folder + QStringLiteral("/orders.xml"));
    items.Save(folder + QStringLiteral("/items.xml"));
    parts.Save(folder + QStringLiteral("/parts.xml"));
    sales.Save(folder + QStringLiteral("/customer_query.xml"));
}

// ---- fishes

struct TFish {
    const char* Category;
    const char* CommonName;
    const char* SpeciesName;
    double LengthCm;
    QRgb Body;
    QRgb Stripe;
    int Stripes;
    const char* Habitat;
    const char* Food;
};

const TFish Fishes[] = {
    {"Anemonefish", "Clown anemonefish", "Amphiprion ocellaris", 11, 0xFFF08020, 0xFFFFFFFF, 3,
     "shallow lagoons and sheltered reefs among the tentacles of sea anemones",
     "algae and small crustaceans"},
    {"Surgeonfish", "Palette surgeonfish", "Paracanthurus hepatus", 31, 0xFF2050D0, 0xFF101030, 1,
     "clear outer reef terraces with strong currents", "plankton and algae"},
    {"Butterflyfish", "Copperband butterflyfish", "Chelmon rostratus", 20, 0xFFF4F0E0, 0xFFE08020, 4,
     "coastal reefs and estuaries with rocky bottoms", "small invertebrates picked from crevices"},
    {"Angelfish", "Emperor angelfish", "Pomacanthus imperator", 40, 0xFF2040A0, 0xFFF0D020, 6,
     "reef slopes and ledges with caves", "sponges and tunicates"},
    {"Wrasse", "Bluestreak cleaner wrasse", "Labroides dimidiatus", 14, 0xFF80B0E0, 0xFF101010, 1,
     "cleaning stations on coral heads", "parasites picked from larger fishes"},
    {"Grouper", "Nassau grouper", "Epinephelus striatus", 120, 0xFFB09070, 0xFF604830, 5,
     "coral reefs and rocky bottoms down to ninety metres", "fishes and crabs"},
    {"Parrotfish", "Stoplight parrotfish", "Sparisoma viride", 64, 0xFF30A070, 0xFFF0E040, 2,
     "reef flats and seagrass beds", "algae scraped from dead coral"},
    {"Triggerfish", "Picasso triggerfish", "Rhinecanthus aculeatus", 30, 0xFFE8E0C8, 0xFF3050A0, 3,
     "shallow reef flats and lagoons with sandy patches", "crabs, urchins and worms"},
    {"Damselfish", "Blue green chromis", "Chromis viridis", 10, 0xFF60D0C0, 0xFF60D0C0, 0,
     "schools above branching corals", "zooplankton"},
    {"Boxfish", "Yellow boxfish", "Ostracion cubicus", 45, 0xFFF0D010, 0xFF202020, 0,
     "lagoons and sheltered seaward reefs", "algae, sponges and small invertebrates"},
    {"Snapper", "Bluestripe snapper", "Lutjanus kasmira", 40, 0xFFF0C020, 0xFF40A0E0, 4,
     "schools near caves and wrecks by day", "fishes, shrimps and crabs at night"},
    {"Goby", "Yellow watchman goby", "Cryptocentrus cinctus", 10, 0xFFF0E060, 0xFFB0A040, 5,
     "sandy burrows shared with a snapping shrimp", "small animals sifted from the sand"},
};

// A fish drawn from its colours: body, tail, fin, stripes and an eye.
QByteArray FishPicture(const TFish& fish) {
    // The picture is 240 by 140 and filled with the water colour before anything is drawn.
    QImage image(240, 140, QImage::Format_ARGB32);
    image.fill(QColor(0xE8, 0xF4, 0xFA));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 80), 2));
    QPainterPath tail;
    tail.moveTo(50, 70);
    tail.lineTo(10, 35);
    tail.quadTo(22, 70, 10, 105);
    tail.closeSubpath();
    // The tail takes a darker shade of the body colour, and the fin keeps that brush because it is
    // not reset in between.
    p.setBrush(QColor::fromRgba(fish.Body).darker(115));
    p.drawPath(tail);
    QPainterPath fin;
    fin.moveTo(100, 32);
    fin.quadTo(130, 5, 165, 30);
    fin.closeSubpath();
    p.drawPath(fin);
    QPainterPath body;
    // The body is drawn after the tail and the fin, so it covers their inner ends.
    body.addEllipse(QRectF(40, 28, 175, 84));
    p.setBrush(QColor::fromRgba(fish.Body));
    p.drawPath(body);
    p.save();
    // Clipping to the body keeps the stripes inside the outline; restore lifts the clip again
    // before the eye is drawn.
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    // The stripes spread over 110 pixels from x 80, so four stripes stand at 80, 107.5, 135 and
    // 162.5. With no stripes the loop does not run.
    p.setBrush(QColor::fromRgba(fish.Stripe));
    for (int s = 0; s < fish.Stripes; ++s)
        p.drawRect(QRectF(80 + s * 110.0 / std::max(fish.Stripes, 1), 20, 12, 100));
    p.restore();
    p.setBrush(Qt::white);
    // The white eye has radius 9, and its dark pupil sits 2 pixels nearer the head.
    p.drawEllipse(QPointF(185, 60), 9, 9);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(187, 60), 4, 4);
    // Painting ends before the image is encoded.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG bytes go into the byte array through the buffer.
    image.save(&buffer, "PNG");
    return png;
}

QString FishNotes(const TFish& fish) {
    // The three-argument `arg` fills %1 to %3. The next call fills %4 with the length (11 gives
    // "11"), and the last fills %5 and %6. CR LF separates the three paragraphs.
    return QStringLiteral(
               "The %1 (%2) belongs to the %3 family. Grown fishes reach about %4 cm. It lives in %5 and "
               "feeds on %6.\r\nDivers meet it most often in the morning, when the light is low and the "
               "water is calm. It keeps to a small home range and returns to the same shelter every night, "
               "so a diver who knows the reef can find the same fish day after day.\r\nLike most reef "
               "fishes it is sensitive to warm water and to sediment: where corals bleach, its numbers "
               "fall within a few seasons. Watching it, keep your distance, move slowly and never touch "
               "the coral around it.")
        .arg(QString::fromLatin1(fish.CommonName).toLower(), QString::fromLatin1(fish.SpeciesName),
             QString::fromLatin1(fish.Category).toLower())
        .arg(fish.LengthCm)
        .arg(QString::fromLatin1(fish.Habitat), QString::fromLatin1(fish.Food));
}

void WriteBiolife(const QString& folder) {
    // The field names with spaces and brackets reach the XML through AttrName.
    TPacket bio({{"Species No", "r8"},
                 {"Category", "string", 15},
                 {"Common_Name", "string", 30},
                 {"Species Name", "string", 40},
                 {"Length (cm)", "r8"},
                 {"Length_In", "r8"},
                 {"Notes", "bin.hex", 1, "Text"},
                 {"Graphic", "bin.hex", 1, "Graphics"}});
    // Species numbers run 90010, 90020 and so on, one per fish.
    int number = 90010;
    for (const TFish& fish : Fishes) {
        // Length_In is rounded to two decimals, so 11 cm gives 4.33.
        bio.Add({QString::number(number), QString::fromLatin1(fish.Category),
                 QString::fromLatin1(fish.CommonName), QString::fromLatin1(fish.SpeciesName),
                 QString::number(fish.LengthCm),
                 QString::number(std::round(fish.LengthCm / 2.54 * 100) / 100),
                 Base64(FishNotes(fish).toUtf8()), Base64(FishPicture(fish))});
        number += 10;
    }
    bio.Save(folder + QStringLiteral("/biolife.xml"));
}

// ---- countries, cross-tab figures and greetings

struct TCountry {
    const char* Name;
    const char* Capital;
    const char* Continent;
    int Area;          // km²
    double Population; // millions
};

// There are 24 countries, each with its area in km² and its population in millions.
const TCountry Countries[] = {
    {"Argentina", "Buenos Aires", "South America", 2780400, 46.0},
    {"Australia", "Canberra", "Oceania", 7692024, 26.6},
    {"Brazil", "Brasilia", "South America", 8515767, 203.1},
    {"Canada", "Ottawa", "North America", 9984670, 40.1},
    {"Chile", "Santiago", "South America", 756102, 19.6},
    {"Egypt", "Cairo", "Africa", 1002450, 111.0},
    {"Fiji", "Suva", "Oceania", 18274, 0.9},
    {"France", "Paris", "Europe", 551695, 68.2},
    {"Honduras", "Tegucigalpa", "North America", 112492, 10.6},
    {"Iceland", "Reykjavik", "Europe", 103000, 0.4},
    {"Indonesia", "Jakarta", "Asia", 1904569, 277.5},
    {"Japan", "Tokyo", "Asia", 377975, 124.5},
    {"Kenya", "Nairobi", "Africa", 580367, 55.1},
    {"Mexico", "Mexico City", "North America", 1964375, 129.9},
    {"Netherlands", "Amsterdam", "Europe", 41850, 17.9},
    {"New Zealand", "Wellington", "Oceania", 268021, 5.2},
    {"Norway", "Oslo", "Europe", 385207, 5.5},
    {"Philippines", "Manila", "Asia", 300000, 112.9},
    {"Portugal", "Lisbon", "Europe", 92212, 10.5},
    {"South Africa", "Pretoria", "Africa", 1221037, 62.0},
    {"Tanzania", "Dodoma", "Africa", 947303, 65.5},
    {"United Kingdom", "London", "Europe", 243610, 68.3},
    {"United States", "Washington", "North America", 9833520, 334.9},
    {"Uruguay", "Montevideo", "South America", 176215, 3.4},
};

void WriteCountries(const QString& folder) {
    TPacket country({{"Name", "string", 24},
                     {"Capital", "string", 24},
                     {"Continent", "string", 24},
                     {"Area", "r8"},
                     {"Population", "r8"}});
    // The population becomes a whole number. `QString::number` on the double itself would use six
    // significant digits and write 46000000 as 4.6e+07.
    for (const TCountry& c : Countries)
        country.Add({QString::fromLatin1(c.Name), QString::fromLatin1(c.Capital),
                     QString::fromLatin1(c.Continent), QString::number(c.Area),
                     QString::number(qint64(std::llround(c.Population * 1e6)))});
    country.Save(folder + QStringLiteral("/country.xml"));
}

void WriteCross(const QString& folder) {
    // This is a fresh sequence with the same seed as WriteTrade, independent of the draws made
    // there.
    TSequence seq;
    TPacket cross({{"Name", "string", 20},
                   {"Region", "string", 20},
                   {"Year", "i4"},
                   {"Quarter", "i4"},
                   {"Amount", "r8", 0, "Money"},
                   {"Items", "i4"}});
    const char* const sellers[] = {"Ana Alves", "Ben Brandt", "Chloe Castro", "Dario Dunn", "Elena Eriksen"};
    const char* const regions[] = {"North", "South", "East", "West"};
    for (const char* seller : sellers)
        for (int year = 2024; year <= 2026; ++year)
            for (int quarter = 1; quarter <= 4; ++quarter) {
                // Each seller and quarter gets 1 to 3 rows. Five sellers over twelve quarters give
                // 60 to 180 rows, and each row draws its region, so one seller shows up under
                // several regions.
                const int count = 1 + seq.Next(3);
                for (int i = 0; i < count; ++i)
                    cross.Add({QString::fromLatin1(seller), QString::fromLatin1(regions[seq.Next(4)]),
                               QString::number(year), QString::number(quarter),
                               Money(500 + seq.Next(9500) + seq.Next(100) / 100.0),
                               QString::number(1 + seq.Next(40))});
            }
    cross.Save(folder + QStringLiteral("/crosstest.xml"));
}

void WriteUnicode(const QString& folder) {
    struct TGreeting {
        const char* Language;
        const char* Script;
        const char16_t* Text;
    };
    const TGreeting greetings[] = {
        {"English", "Latin", u"Good morning, and welcome aboard!"},
        {"German", "Latin", u"Guten Morgen, herzlich willkommen an Bord!"},
        {"Polish", "Latin", u"Dzień dobry, witamy na pokładzie!"},
        {"Czech", "Latin", u"Dobré ráno, vítejte na palubě!"},
        {"Turkish", "Latin", u"Günaydın, gemiye hoş geldiniz!"},
        {"Vietnamese", "Latin", u"Chào buổi sáng, chào mừng lên tàu!"},
        {"Greek", "Greek", u"Καλημέρα, καλώς ήρθατε στο πλοίο!"},
        {"Russian", "Cyrillic", u"Доброе утро, добро пожаловать на борт!"},
        {"Ukrainian", "Cyrillic", u"Доброго ранку, ласкаво просимо на борт!"},
        {"Hebrew", "Hebrew", u"בוקר טוב, ברוכים הבאים לסיפון!"},
        {"Arabic", "Arabic", u"صباح الخير، مرحبا بكم على متن السفينة!"},
        {"Serbian", "Cyrillic", u"Добро јутро, добро дошли на брод!"},
        {"Armenian", "Armenian", u"Բարի լույս, բարի գալուստ նավ։"},
        {"Georgian", "Georgian", u"დილა მშვიდობისა, კეთილი იყოს თქვენი მობრძანება!"},
        {"Icelandic", "Latin", u"Góðan daginn, velkomin um borð!"},
        {"Welsh", "Latin", u"Bore da, croeso ar fwrdd y llong!"},
    };
    // The greeting is a Unicode string field 240 wide; the other two fields are plain strings.
    TPacket unicode({{"Language", "string", 20}, {"Script", "string", 20}, {"Greeting", "string.uni", 240}});
    for (const TGreeting& g : greetings)
        unicode.Add(
            {QString::fromLatin1(g.Language), QString::fromLatin1(g.Script), QString::fromUtf16(g.Text)});
    unicode.Save(folder + QStringLiteral("/unicode.xml"));
}

} // namespace

void qorWriteVitrineData(const QString& dataFolder) {
    // `mkpath` creates any missing parent folders and also succeeds when the folder already
    // exists.
    if (!QDir().mkpath(dataFolder))
        throw EFCreateError(QStringLiteral("Cannot create folder \"%1\"").arg(dataFolder));
    // The packets are written in this order, and an exception from any of them skips the rest.
    WriteTrade(dataFolder);
    WriteBiolife(dataFolder);
    WriteCountries(dataFolder);
    WriteCross(dataFolder);
    WriteUnicode(dataFolder);
}
