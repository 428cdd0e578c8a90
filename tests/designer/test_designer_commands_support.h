#pragma once
// What the command tests share: a designer window on a report whose page holds a master data
// band with two text objects (the second may not be modified) and a shape, and the text of an
// object or of the whole template as the serializer writes it.
#include "foundation/qorXMLSerializer.h"
#include "platform/Streams.h"
#include "test_designer_support.h"

#include <QRegularExpression>
#include <map>

class DesignerCommandTest : public DesignerWindowTest {
public:
    using DesignerWindowTest::designer;
    using DesignerWindowTest::report;

    // A fresh report each time, so that a test may open it again.
    TqorDesignerForm* OpenWithObjects() {
        designer.reset();
        report.reset(Construct<TqorReport>());
        TqorDesignerForm* form = Open();
        auto* page = report->Pages(1);
        band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetBounds(0, 40, 700, 80);
        memo = Construct<TqorMemoView>(band);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetBounds(10, 10, 100, 1);
        // Fonts of their own, so that a font change shows as that change alone.
        memo->SetParentFont(false);
        locked = Construct<TqorMemoView>(band);
        locked->SetName(QStringLiteral("Locked"));
        locked->SetBounds(200, 10, 100, 20);
        locked->SetParentFont(false);
        locked->SetRestrictions({rfDontModify});
        shape = Construct<TqorShapeView>(band);
        shape->SetName(QStringLiteral("Shape1"));
        shape->SetBounds(400, 10, 50, 50);
        form->ReloadPages(1);
        form->SetModified(false);
        return form;
    }

    void Select(std::initializer_list<TqorComponent*> objects) {
        designer->SelectedObjects() = objects;
        designer->UpdateControls();
    }

    // One object's attributes, "Name=value" each.
    static std::map<QString, QString> Attributes(TqorComponent* object) {
        TqorXMLSerializer serializer;
        std::map<QString, QString> attributes;
        static const QRegularExpression pair(QStringLiteral("([\\w.]+)=\"([^\"]*)\""));
        for (const auto& match : pair.globalMatch(serializer.WriteComponentStr(object)))
            attributes[match.captured(1)] = match.captured(2);
        return attributes;
    }
    // What changed between two attribute sets: "Name=value" for new values, "-Name" for gone
    // ones, blank-separated in name order.
    static QString Changes(const std::map<QString, QString>& before,
                           const std::map<QString, QString>& after) {
        QStringList changes;
        for (const auto& [name, value] : after)
            if (auto old = before.find(name); old == before.end() || old->second != value)
                changes << name + u'=' + value;
        for (const auto& [name, value] : before)
            if (!after.count(name)) changes << u'-' + name;
        changes.sort();
        return changes.join(u' ');
    }
    QString TemplateText() const {
        TMemoryStream stream;
        report->SaveToStream(stream);
        return QString::fromUtf8(stream.Bytes());
    }
    void Click(const char* name) {
        TFmxObject* control = designer->FindControl(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        if (auto* item = ObjectAs<TMenuItem>(control))
            item->Click();
        else
            ObjectAs<TControl>(control)->Click();
    }
    bool Enabled(const char* name) const {
        TFmxObject* control = designer->FindControl(QString::fromLatin1(name));
        if (auto* item = ObjectAs<TMenuItem>(control)) return item->Enabled();
        return ObjectAs<TControl>(control)->Enabled();
    }

    TqorMasterData* band = nullptr;
    TqorMemoView* memo = nullptr;
    TqorMemoView* locked = nullptr;
    TqorShapeView* shape = nullptr;
};
