// TqorComponent: prepared-object attributes, copies, and loading and saving through the
// object serializer.
#include "report/qorClass.h"

#include "foundation/qorXML.h"
#include "platform/Formatting.h"
#include "platform/Streams.h"
#include "platform/Strings.h"

namespace {

void AppendPart(QString& out, QStringView name, const QString& value) {
    out += u' ';
    out += name;
    out += u"=\"";
    out += value;
    out += u'"';
}

QString BoolText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString TqorComponent::InternalDiff(TqorComponent* component) {
    QString out;
    if (FloatDiff(FLeft, component->FLeft)) AppendPart(out, u"l", FloatToStr(FLeft));
    if (DiffAlwaysWritesTop() || FloatDiff(FTop, component->FTop)) AppendPart(out, u"t", FloatToStr(FTop));
    if (DiffWritesWidth() && FloatDiff(FWidth, component->FWidth)) AppendPart(out, u"w", FloatToStr(FWidth));
    if (FloatDiff(FHeight, component->FHeight)) AppendPart(out, u"h", FloatToStr(FHeight));
    if (FVisible != component->FVisible) AppendPart(out, u"Visible", BoolText(FVisible));
    if (!FParentFont) {
        const TqorFont* mine = FFont.get();
        const TqorFont* theirs = component->Font();
        if (mine->Name() != theirs->Name()) AppendPart(out, u"Font.Name", qorStrToXML(mine->Name()));
        if (mine->Size() != theirs->Size()) AppendPart(out, u"Font.Size", FloatToStr(mine->Size()));
        // Colours are signed 32-bit numbers in attributes: opaque black is -16777216.
        if (mine->Color() != theirs->Color())
            AppendPart(out, u"Font.Color", QString::number(static_cast<qint32>(mine->Color())));
        if (mine->Style() != theirs->Style())
            AppendPart(out, u"Font.Style", QString::number(mine->Style().Bits()));
    }
    if (FParentFont != component->FParentFont) AppendPart(out, u"ParentFont", BoolText(FParentFont));
    if (Tag() != component->Tag()) AppendPart(out, u"Tag", QString::number(Tag()));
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
    if (AllDiffWritesPosition()) {
        AppendPart(out, u"l", FloatToStr(FLeft));
        AppendPart(out, u"t", FloatToStr(FTop));
    }
    return out;
}

void TqorComponent::Assign(TPersistent* source) {
    auto* c = ObjectAs<TqorComponent>(source);
    if (!c) return;
    TMemoryStream stream;
    c->SaveToStream(stream, false, true, false);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TqorComponent::AssignAll(TqorComponent* source, bool streaming) {
    if (!source) return;
    TMemoryStream stream;
    source->SaveToStream(stream, true, true, streaming);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TqorComponent::SaveToStream(TStream& stream, bool saveChildren, bool saveDefaultValues, bool streaming) {
    TqorXMLSerializer serializer(&stream);
    serializer.SetOwner(Report());
    serializer.SetSerializeDefaultValues(saveDefaultValues);
    if (IsReportObject()) serializer.OnGetAncestor = AncestorLookup();
    serializer.WriteRootComponent(this, saveChildren, nullptr, streaming);
}

void TqorComponent::LoadFromStream(TStream& stream) {
    Clear();
    TqorXMLSerializer serializer(&stream);
    TqorComponent* report = Report();
    if (report) {
        serializer.SetOwner(report);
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
    if (report && report->LoadsThreadSafe()) {
        std::lock_guard lock(qorLoadLock());
        serializer.ReadRootComponent(this);
    } else {
        serializer.ReadRootComponent(this);
    }
}
