// Every entry of Vitrine's sample tree, prepared as the tree prepares it when a user selects it:
// each has a template of its own, prepares without an error into a page with something on it,
// and shows what its caption names.
#include "vitrine_fixture.h"

#include "engine/qorPreviewPages.h"
#include "objects/qorCross.h"
#include "platform/Canvas.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorClass_shape.h"
#include "report/qorDMPClass.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>

using namespace vitrinetest;

namespace {

// The prepared pages as a test looks at them.
struct TPages {
    TqorCustomPreviewPages* Store;
    std::vector<QStringList> Texts;

    // The objects of class T on page `index`.
    template <typename T>
    QList<T*> Objects(int index) const {
        QList<T*> found;
        for (TqorComponent* object : Store->Page(index)->AllObjects())
            if (T* typed = ObjectAs<T>(object)) found.append(typed);
        return found;
    }
    // The texts on any page that match `pattern` in whole.
    QStringList Matching(const QString& pattern) const {
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
        QStringList found;
        for (const QStringList& page : Texts)
            for (const QString& text : page)
                if (re.match(text).hasMatch()) found.append(text);
        return found;
    }
    bool Has(int page, const QString& text) const {
        return page < int(Texts.size()) && Texts[size_t(page)].contains(text);
    }
};

// A prepared page drawn at its size.
QImage Drawn(TqorCustomPreviewPages* store, int index) {
    QImage image(820, 1160, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    store->DrawPage(index, &canvas, 1, 1, 0, 0);
    canvas.EndScene();
    return image;
}

// The pixels of a drawn page, every second one across and down, that pass `test`.
template <typename F>
int Count(const QImage& image, F test) {
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (test(image.pixel(x, y))) ++count;
    return count;
}

int Ink(TqorCustomPreviewPages* store, int index) {
    return Count(Drawn(store, index), [](QRgb p) { return qGray(p) < 128; });
}

int Pixels(TqorCustomPreviewPages* store, int index, QRgb colour) {
    return Count(Drawn(store, index), [colour](QRgb p) { return (p & 0xFFFFFF) == (colour & 0xFFFFFF); });
}

// Money as the samples print it: two decimals and thousands separators, right-aligned.
bool MoneyShown(const TPages& pages) {
    const QRegularExpression money(QStringLiteral("^\\d{1,3}(,\\d{3})*\\.\\d{2}$"));
    for (auto* memo : pages.Objects<TqorCustomMemoView>(0))
        if (money.match(memo->Text().trimmed()).hasMatch() && memo->HAlign() == haRight) return true;
    return false;
}

// The text objects on the first page whose highlight is on.
int Highlighted(const TPages& pages) {
    int count = 0;
    for (auto* memo : pages.Objects<TqorCustomMemoView>(0))
        if (memo->Highlight()->Active()) ++count;
    return count;
}

// The text objects' colours on the first page.
QSet<TAlphaColor> Fills(const TPages& pages) {
    QSet<TAlphaColor> fills;
    for (auto* memo : pages.Objects<TqorCustomMemoView>(0))
        fills.insert(memo->Color());
    return fills;
}

} // namespace

TEST_F(VitrineTest, EveryTreeEntryHasATemplateOfItsOwnAndPreparesAPageWithSomethingOnIt) {
    int entries = 0;
    for (int g = 0; g < form->TreeView1->Count(); ++g) {
        TTreeViewItem* group = form->TreeView1->Items(g);
        for (int i = 0; i < group->Count(); ++i, ++entries) {
            const QString caption = group->Items(i)->Text();
            SCOPED_TRACE(caption.toStdString());
            form->TreeView1->SetSelected(group->Items(i));
            EXPECT_TRUE(QFile::exists(form->FReport->FileName)) << form->FReport->FileName.toStdString();
            // A template made for this entry, not one shared with another.
            EXPECT_EQ(form->FReport->ReportOptions()->Name, caption);
            EXPECT_EQ(form->FReport->Errors()->Count(), 0) << form->FReport->Errors()->Text().toStdString();
            ASSERT_GT(form->FReport->PreviewPages()->Count(), 0);
            EXPECT_GT(Ink(form->FReport->PreviewPages(), 0), 200);
            EXPECT_FALSE(form->Label2->Text().isEmpty());
        }
    }
    EXPECT_EQ(entries, 44);
}

TEST_F(VitrineTest, EverySampleShowsWhatItsCaptionNames) {
    const auto all = [](std::vector<const char*> texts) {
        return [texts](const TPages& pages) {
            for (const char* text : texts)
                if (pages.Matching(QRegularExpression::escape(QString::fromUtf8(text))).isEmpty())
                    return false;
            return true;
        };
    };
    const auto none = [](const char* text) {
        return [text](const TPages& pages) { return pages.Matching(QString::fromUtf8(text)).isEmpty(); };
    };
    const QString companies =
        QStringLiteral(".* (Divers|Dive Centre|Scuba Supply|Marine Sports|Snorkel Shop|Aquatics)");
    const std::vector<std::pair<const char*, std::function<bool(const TPages&)>>> cases = {
        // A group per first letter, each with its count; the counts add up to every customer.
        {"Simple group",
         [](const TPages& pages) {
             int total = 0;
             const QStringList counts = pages.Matching(QStringLiteral("\\d+ customers"));
             for (const QString& count : counts)
                 total += count.section(u' ', 0, 0).toInt();
             return counts.size() >= 5 && total == 60;
         }},
        // Companies in the page's second column.
        {"Multi-column list",
         [&companies](const TPages& pages) {
             const QRegularExpression company(QRegularExpression::anchoredPattern(companies));
             for (auto* memo : pages.Objects<TqorCustomMemoView>(0))
                 if (memo->AbsLeft() > 350 && company.match(memo->Text().trimmed()).hasMatch()) return true;
             return false;
         }},
        // The title alone on page 1; the list on page 2 holds every part, not the one of the
        // current order item, under its captions.
        {"Report with title page",
         [](const TPages& pages) {
             int parts = 0;
             for (const QString& text : pages.Texts.size() > 1 ? pages.Texts[1] : QStringList())
                 if (QRegularExpression(QStringLiteral("^10[0-2]\\d$")).match(text).hasMatch()) ++parts;
             return parts == 30 && pages.Has(1, QStringLiteral("Logbook")) &&
                    pages.Has(1, QStringLiteral("Description")) && !pages.Has(0, QStringLiteral("1000")) &&
                    !pages.Has(0, QStringLiteral("Description"));
         }},
        // Populations with thousands separators, as people read them.
        {"Preview outline", [&](const TPages& p) { return all({"277,500,000"})(p) && none("\\d{5,}")(p); }},
        {"Ask for parameters", [&](const TPages& p) { return all({"68,200,000"})(p) && none("\\d{5,}")(p); }},
        // Both lists whole, and nothing past the paper's right edge.
        {"Side-by-side subreports",
         [](const TPages& pages) {
             const long double paper = pages.Store->Page(0)->PaperWidth() * 3.77953L;
             for (auto* object : pages.Objects<TqorView>(0))
                 if (object->AbsLeft() + object->Width() > paper + 0.5L) return false;
             return pages.Has(0, QStringLiteral("Mask, low volume")) &&
                    pages.Has(0, QStringLiteral("Defog gel")) && pages.Has(0, QStringLiteral("Uruguay")) &&
                    pages.Has(0, QStringLiteral("Countries"));
         }},
        // Only tags the text renderer knows, so none prints as text.
        {"HTML tags",
         [](const TPages& pages) {
             const QRegularExpression tag(QStringLiteral("<(/?)([a-z]+)[^>]*>"));
             const QStringList known = {"b", "i", "u", "sub", "sup", "strike", "font"};
             bool strike = false;
             for (const QStringList& page : pages.Texts)
                 for (const QString& text : page)
                     for (auto m = tag.globalMatch(text); m.hasNext();) {
                         const QString name = m.next().captured(2);
                         if (!known.contains(name)) return false;
                         strike = strike || name == u"strike";
                     }
             return strike;
         }},
        {"Master-Detail-SubDetail", MoneyShown},
        {"Master-Detail-Detail", MoneyShown},
        {"Nested group", MoneyShown},
        {"Endlesspage height", MoneyShown},
        {"No Rows",
         [&](const TPages& p) {
             return all({"2024", "2026"})(p) && none("Ana Alves")(p);
         }},
        {"No columns",
         [&](const TPages& p) {
             return all({"Ana Alves", "Elena Eriksen"})(p) && none("2025")(p);
         }},
        {"Two rows, one column", all({"North", "West", "Ana Alves", "2025"})},
        {"Two cell values", all({"Amount", "Items", "Ana Alves", "2026"})},
        // The highlighted cells show it on the page.
        {"Highlight",
         [](const TPages& p) {
             return Highlighted(p) > 0 && Highlighted(p) < 15 &&
                    Pixels(p.Store, 0, qRgb(0xC8, 0xEB, 0xC8)) > 100;
         }},
        {"Alternate column each row",
         [](const TPages& p) { return Fills(p).contains(claLightsteelblue) && Fills(p).contains(claWhite); }},
        {"Old-style cross tab", all({"Ana Alves", "Dario Dunn", "2024", "Grand Total"})},
        {"Calendar", all({"January 2027", "March 2027", "Mon", "Sun", "Week 1", "31"})},
        {"Expressions in the cross", all({"NORTH", "First half", "Second half"})},
        {"Objects inside the cross", [](const TPages& p) { return p.Objects<TqorShapeView>(0).size() > 10; }},
        // The whole grid on one page: each year's and the grand total's sum and average.
        {"Crosstab features",
         [&](const TPages& p) {
             return all({"Sum", "Average", "South total", "Grand Total"})(p) && Highlighted(p) > 0 &&
                    p.Texts.size() == 1 && p.Texts[0].count(QStringLiteral("Sum")) == 4 &&
                    p.Texts[0].count(QStringLiteral("Average")) == 4;
         }},
        // Dot-matrix pages: every text in character cells.
        {"Customer list",
         [&](const TPages& p) {
             return p.Objects<TqorDMPMemoView>(0).size() > 50 && p.Objects<TqorMemoView>(0).isEmpty();
         }},
        {"Fish list", all({"Clown anemonefish", "Amphiprion ocellaris"})},
        {"Crosstab",
         [&](const TPages& p) {
             return all({"Ana Alves", "2024"})(p) && p.Objects<TqorMemoView>(0).isEmpty() &&
                    p.Objects<TqorDMPMemoView>(0).size() > 20;
         }},
    };
    for (const auto& [caption, shows] : cases) {
        Select(QString::fromUtf8(caption));
        TPages pages{form->FReport->PreviewPages(), {}};
        for (int i = 0; i < pages.Store->Count(); ++i)
            pages.Texts.push_back(Texts(i));
        EXPECT_TRUE(shows(pages)) << caption << ":\n"
                                  << (pages.Texts.empty() ? "" : pages.Texts[0].join(u'|').toStdString());
    }
}

// A link to a page names one the report has, and a link to an anchor one the report set:
// neither leaves the reader somewhere else.
TEST_F(VitrineTest, EveryLinkToAPageOrAnAnchorLeadsSomewhere) {
    int links = 0;
    for (int g = 0; g < form->TreeView1->Count(); ++g)
        for (int i = 0; i < form->TreeView1->Items(g)->Count(); ++i) {
            TTreeViewItem* item = form->TreeView1->Items(g)->Items(i);
            form->TreeView1->SetSelected(item);
            auto* store = dynamic_cast<TqorPreviewPages*>(form->FReport->PreviewPages());
            ASSERT_NE(store, nullptr);
            for (int page = 0; page < store->Count(); ++page)
                for (TqorComponent* object : store->Page(page)->AllObjects()) {
                    auto* view = ObjectAs<TqorView>(object);
                    const QString url = view ? view->URL() : QString();
                    SCOPED_TRACE(item->Text().toStdString() + ": " + url.toStdString());
                    if (url.startsWith(u'@')) {
                        ++links;
                        EXPECT_LE(url.mid(1).toInt(), store->Count());
                    } else if (url.startsWith(u'#')) {
                        ++links;
                        EXPECT_NE(store->FindAnchor(url.mid(1)), nullptr);
                    }
                }
        }
    EXPECT_GE(links, 7);
}
