// TqorComponent: prepared-object attributes, copies, and loading and saving through the
// object serializer.
#include "report/qorClass.h"

#include "foundation/qorXML.h"
#include "platform/Formatting.h"
#include "platform/Streams.h"
#include "platform/Strings.h"

#include <algorithm>

// Appends ` name="value"` without escaping `value`; callers escape text themselves, as the font
// name shows. The 4 counts the blank, the equals sign and the two quotes.
void qorAppendDiff(QString& out, QStringView name, const QString& value) {
    // One growth for the whole attribute, doubling, rather than one for each of its parts.
    const qsizetype needed = out.size() + name.size() + value.size() + 4;
    if (needed > out.capacity()) out.reserve(std::max(needed, 2 * out.capacity()));
    out += u' ';
    out += name;
    out += u"=\"";
    out += value;
    out += u'"';
}

QString qorBoolDiff(bool value) {
    // Booleans are written as "1" or "0".
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString qorColorDiff(TAlphaColor value) {
    // The color is written as a signed 32-bit number, so 0xFF000000 becomes -16777216.
    return QString::number(static_cast<qint32>(value));
}

// Writes only the attributes that differ from `component`, using the `FloatDiff` tolerance for
// geometry. Top is always written when `DiffAlwaysWritesTop` asks for it, and width only when
// `DiffWritesWidth` allows it.
QString TqorComponent::InternalDiff(TqorComponent* component) {
    QString out;
    if (FloatDiff(FLeft, component->FLeft)) qorAppendDiff(out, u"l", FloatToStr(FLeft));
    if (DiffAlwaysWritesTop() || FloatDiff(FTop, component->FTop)) qorAppendDiff(out, u"t", FloatToStr(FTop));
    if (DiffWritesWidth() && FloatDiff(FWidth, component->FWidth))
        qorAppendDiff(out, u"w", FloatToStr(FWidth));
    if (FloatDiff(FHeight, component->FHeight)) qorAppendDiff(out, u"h", FloatToStr(FHeight));
    if (FVisible != component->FVisible) qorAppendDiff(out, u"Visible", qorBoolDiff(FVisible));
    // The font parts are compared only while this object has its own font. `ParentFont` itself is
    // written whenever the two differ.
    if (!FParentFont) {
        const TqorFont* mine = FFont.get();
        const TqorFont* theirs = component->Font();
        if (mine->Name() != theirs->Name()) qorAppendDiff(out, u"Font.Name", qorStrToXML(mine->Name()));
        if (mine->Size() != theirs->Size()) qorAppendDiff(out, u"Font.Size", FloatToStr(mine->Size()));
        if (mine->Color() != theirs->Color()) qorAppendDiff(out, u"Font.Color", qorColorDiff(mine->Color()));
        if (mine->Style() != theirs->Style())
            qorAppendDiff(out, u"Font.Style", QString::number(mine->Style().Bits()));
    }
    if (FParentFont != component->FParentFont) qorAppendDiff(out, u"ParentFont", qorBoolDiff(FParentFont));
    if (Tag() != component->Tag()) qorAppendDiff(out, u"Tag", QString::number(Tag()));
    return out;
}

QString TqorComponent::Diff(TqorComponent* component) {
    return InternalDiff(component);
}

QString TqorComponent::AllDiff(TqorComponent* component) {
    TqorXMLSerializer serializer;
    serializer.SetOwner(Report());
    // The attributes without their leading blank.
    QString out = serializer.ObjToXML(this).mid(1);
    if (component) out += u' ' + InternalDiff(component);
    // When `AllDiffWritesPosition` allows it, the position is appended whether or not the diff
    // above already holds it.
    if (AllDiffWritesPosition()) {
        qorAppendDiff(out, u"l", FloatToStr(FLeft));
        qorAppendDiff(out, u"t", FloatToStr(FTop));
    }
    return out;
}

void TqorComponent::Assign(TPersistent* source) {
    auto* c = ObjectAs<TqorComponent>(source);
    if (!c) return;
    TMemoryStream stream;
    // Copies this object's own attributes, defaults included but without children, by writing the
    // source and reading it back. Loading first clears this object's children. A source that is
    // not a `TqorComponent` is ignored.
    c->SaveToStream(stream, false, true, false);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TqorComponent::AssignAll(TqorComponent* source, bool streaming) {
    if (!source) return;
    TMemoryStream stream;
    // Unlike `Assign`, this copy includes the source's children.
    source->SaveToStream(stream, true, true, streaming);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TqorComponent::SaveToStream(TStream& stream, bool saveChildren, bool saveDefaultValues, bool streaming) {
    TqorXMLSerializer serializer(&stream);
    serializer.SetOwner(Report());
    serializer.SetSerializeDefaultValues(saveDefaultValues);
    // Only report objects get the ancestor lookup.
    if (IsReportObject()) serializer.OnGetAncestor = AncestorLookup();
    serializer.WriteRootComponent(this, saveChildren, nullptr, streaming);
}

void TqorComponent::LoadFromStream(TStream& stream) {
    // Children are cleared first, so the children that result come only from the stream; inherited
    // ones are emptied but kept.
    Clear();
    TqorXMLSerializer serializer(&stream);
    TqorComponent* report = Report();
    if (report) {
        serializer.SetOwner(report);
        // While this serializer is active, collection items read in the same load reuse it, so
        // their references resolve with the rest of the load.
        report->SetActiveSerializer(&serializer);
    }
    // Whatever happens, the report forgets the serializer and keeps its messages.
    struct TFinish {
        TqorComponent* Report;
        TqorXMLSerializer& Serializer;
        ~TFinish() {
            if (!Report) return;
            Report->SetActiveSerializer(nullptr);
            if (TStrings* errors = Report->LoadErrors()) errors->AddStrings(*Serializer.Errors());
        }
    } finish{report, serializer};
    // The lock is recursive, so a nested load on the same thread does not block itself. Loads that
    // are not marked thread-safe skip the lock.
    if (report && report->LoadsThreadSafe()) {
        std::lock_guard lock(qorLoadLock());
        serializer.ReadRootComponent(this);
    } else {
        serializer.ReadRootComponent(this);
    }
}
