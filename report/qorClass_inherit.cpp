// TqorReport: template inheritance. A child report holds its parent template's objects,
// marked inherited, and a private copy of the parent against which it is written; it can also
// turn into the child of a template it did not inherit from, merging the two object trees.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "platform/Files.h"
#include "platform/ObjectsNames.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report_pages.h"
#include "report/qorInheritError.h"
#include "report/qorModalForm.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString ParentScriptHeader = QStringLiteral("**********Script from parent report**********");

// The templates whose parents are being loaded, outermost first, across every report (the
// copies of parents load their own parents too): a template met again inherits from itself.
QStringList& InheritChain() {
    static QStringList chain;
    return chain;
}

// A stored template name relative to the child's folder: not a drive name ("C:..."), not a
// network name ("\\server") and not rooted.
bool IsRelativeTemplateName(const QString& name) {
    return name.size() > 1 && name[1] != u':' && !name.startsWith(QStringLiteral("\\\\")) &&
           !QDir::isAbsolutePath(NormalizePath(name));
}

// One spelling per file: the resolved path when the file exists, else the cleaned absolute one.
QString CanonicalTemplateName(const QString& name) {
    if (name.isEmpty()) return QString();
    const QFileInfo info(QDir::cleanPath(NormalizePath(name)));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString FolderOf(const QString& fileName) {
    return fileName.isEmpty() ? QString() : QFileInfo(NormalizePath(fileName)).path();
}

// The comment forms of a language, preferred first; empty for a language without one.
QList<std::pair<QString, QString>> CommentForms(const QString& language) {
    if (language == u"Z++Ozerer" || language == u"JScript") return {{"/*", "*/"}};
    if (language == u"DirazOzirez") return {{"/\\", "/\\"}};
    if (language == u"ZidadoZurivo") return {{"{", "}"}, {"(*", "*)"}};
    return {};
}

// The parent's script inside a comment of the child's language. The comment must hold
// whatever the script contains: a form whose closer the text lacks is taken, else the closer's
// occurrences in the text are split by a blank.
QStringList CommentedParentScript(const QString& language, const QStringList& parentLines) {
    QString text = parentLines.join(u'\n');
    const QList<std::pair<QString, QString>> forms = CommentForms(language);
    QString opener;
    QString closer;
    for (const auto& [open, close] : forms) {
        if (!text.contains(close)) {
            opener = open;
            closer = close;
            break;
        }
    }
    if (opener.isEmpty() && !forms.isEmpty()) {
        const auto& [open, close] = *std::find_if(forms.begin(), forms.end(),
                                                  [](const auto& form) { return form.second.size() > 1; });
        opener = open;
        closer = close;
        text.replace(closer, closer.left(1) + u' ' + closer.mid(1));
    }
    QStringList lines{opener, ParentScriptHeader};
    lines += text.split(u'\n');
    lines.append(closer);
    return lines;
}

// A report that only holds a copy: it reports nothing and asks for no password.
TObjectPtr<TqorReport> CopyOf(TqorReport* source, const QString& fileName) {
    TObjectPtr<TqorReport> copy(Construct<TqorReport>());
    copy->EngineOptions()->SetNewSilentMode(simSilent);
    copy->Reloading = true;
    copy->FileName = fileName;
    copy->AssignAll(source);
    copy->Reloading = false;
    return copy;
}

} // namespace

// ---- the parent template

void TqorReport::SetAncestorMarks(bool value) {
    SetAncestorFlag(value);
    for (TqorComponent* c : AllObjects())
        c->SetAncestorFlag(value);
}

void TqorReport::SetParentReport(const QString& value) {
    FParentReport = value;
    FParentReportObject.reset();
    if (value.isEmpty()) {
        SetAncestorMarks(false);
        return;
    }
    LoadParentTemplate(value);
    FParentReport = value; // the parent's load cleared it
}

void TqorReport::LoadParentTemplate(const QString& value) {
    QString fileName = value;
    if (!OnLoadTemplate.Assigned() && IsRelativeTemplateName(value)) {
        fileName = QDir::cleanPath(JoinPath(FolderOf(FileName), value));
        if (!QFileInfo(fileName).isFile())
            fileName = QDir::cleanPath(JoinPath(GetApplicationFolder(), value));
    }
    // A template that is its own ancestor, directly or through others, would load forever.
    const QString self = CanonicalTemplateName(FileName);
    const QString parent = OnLoadTemplate.Assigned() ? value : CanonicalTemplateName(fileName);
    if (parent == self || InheritChain().contains(parent)) {
        FErrors->Add(qorResources()->Get(QStringLiteral("clInheritLoop")) + u' ' + value);
        return;
    }

    const QString savedFileName = FileName;
    TqorXMLSerializer* savedSerializer = FXMLSerializer;
    InheritChain().append(self);
    struct TRestore {
        TqorReport& Report;
        QString FileName;
        TqorXMLSerializer* Serializer;
        ~TRestore() {
            InheritChain().removeLast();
            Report.FileName = FileName;
            Report.FXMLSerializer = Serializer;
        }
    } restore{*this, savedFileName, savedSerializer};

    if (OnLoadTemplate.Assigned())
        OnLoadTemplate(this, value);
    else
        LoadFromFile(fileName, false);
    FParentReportObject = CopyOf(this, FileName);
    // The copy keeps the page sizes it was loaded with.
    for (TqorComponent* c : FParentReportObject->Objects())
        if (auto* page = ObjectAs<TqorReportPage>(c)) page->SetPaperSize(qorCustomPaper);
    SetAncestorMarks(true);
}

TqorGetAncestorEvent TqorReport::AncestorLookup() {
    return TqorGetAncestorEvent(
        [this](const QString& name, TPersistent*& ancestor) {
            TqorReport* copy = FParentReportObject.get();
            if (!copy) return;
            if (name == Name())
                ancestor = copy;
            else
                ancestor = copy->FindObject(name);
        },
        this);
}

// ---- inheriting from a template

class TqorReport::TInheritance {
public:
    TInheritance(TqorReport& report, TqorReport& saved, bool deleteDuplicates)
        : FReport(report), FSaved(saved), FDeleteDuplicates(deleteDuplicates) {}

    void Merge(TqorComponent* from, TqorComponent* to) {
        CopyProperties(from, to);
        for (int i = 0; i < from->Objects().size(); ++i) {
            TqorComponent* child = from->Objects()[i];
            if (FMergedPages.contains(child)) continue;
            TqorComponent* existing = child->Name().isEmpty() ? nullptr : FReport.FindObject(child->Name());
            QString oldName;
            if (existing && !ObjectAs<TqorPage>(existing)) {
                if (FDeleteDuplicates) continue;
                oldName = child->Name();
                child->SetName(QString());
                existing = nullptr;
            }
            if (existing)
                Merge(child, existing);
            else
                MergeNew(child, to, oldName);
        }
    }

    // The references read while merging, resolved once every object is there.
    void ResolveReferences() {
        for (const TqorFixupItem& fixup : FFixups) {
            TComponent* target = FReport.FindObject(fixup.Value);
            if (!target) target = qorFindComponent(&FReport, fixup.Value);
            if (target) SetObjectProp(fixup.Obj, fixup.PropInfo, target);
        }
        FFixups.clear();
    }

private:
    void CopyProperties(TqorComponent* from, TqorComponent* to) {
        TqorXMLSerializer serializer;
        serializer.SetSerializeDefaultValues(to != &FReport);
        serializer.SetOwner(OwnerWhenReportObject(from));
        const QString text = serializer.ObjToXML(from);
        serializer.SetOwner(OwnerWhenReportObject(to));
        serializer.XMLToObj(text, to);
        serializer.CopyFixupList(&FFixups);
        serializer.ClearFixups();
    }

    static TComponent* OwnerWhenReportObject(TqorComponent* c) {
        return ObjectAs<TqorComponent>(c->Owner()) ? c->Owner() : nullptr;
    }

    void MergeNew(TqorComponent* child, TqorComponent* to, const QString& oldName) {
        auto* created = static_cast<TqorComponent*>(child->ClassType()->Create(to));
        if (child->Name().isEmpty() && !oldName.isEmpty()) {
            created->CreateUniqueName();
            const QString newName = created->Name();
            // The copy may hold an object of that name already: it steps aside.
            if (TqorComponent* clash = FSaved.FindObject(newName)) {
                clash->SetName(QString());
                child->SetName(newName);
                clash->CreateUniqueName();
            } else {
                child->SetName(newName);
            }
            for (TqorFixupItem& fixup : FFixups)
                if (SameName(fixup.Value, oldName)) fixup.Value = newName;
        }
        if (auto* dataSet = ObjectAs<TqorDataSet>(child)) {
            dataSet->SetUserName(child->Name());
            FReport.DataSets()->Add(static_cast<TqorDataSet*>(created));
        }
        if (!child->Name().isEmpty()) created->SetName(child->Name());
        auto* subreport = ObjectAs<TqorSubreport>(child);
        if (!subreport || !subreport->Page()) {
            Merge(child, created);
            return;
        }
        // A subreport's page comes with it, under a name of its own, and is not merged again
        // as a page of the report.
        TqorReportPage* childPage = subreport->Page();
        auto* page = static_cast<TqorReportPage*>(childPage->ClassType()->Create(&FReport));
        page->Assign(childPage);
        page->CreateUniqueName();
        Merge(childPage, page);
        FMergedPages.insert(childPage);
        Merge(child, created);
        std::erase_if(FFixups, [created](const TqorFixupItem& f) {
            return f.Obj == created && f.PropInfo->Name() == u"Page";
        });
        static_cast<TqorSubreport*>(created)->SetPage(page);
    }

    TqorReport& FReport;
    TqorReport& FSaved;
    bool FDeleteDuplicates;
    std::vector<TqorFixupItem> FFixups;
    QSet<TqorComponent*> FMergedPages;
};

bool TqorReport::InheritFromTemplate(const QString& templName, TqorInheriteMode inheriteMode) {
    const QString templateFile = CanonicalTemplateName(templName);
    if (templateFile == CanonicalTemplateName(FileName)) return false;

    TObjectPtr<TqorReport> saved = CopyOf(this, FileName);
    const QString folder = FolderOf(FileName);
    const QString absolute = QFileInfo(NormalizePath(templName)).absoluteFilePath();
    SetParentReport(folder.isEmpty() ? templName : QDir(folder).relativeFilePath(absolute));

    bool conflict = false;
    for (TqorComponent* c : saved->AllObjects())
        if (!ObjectAs<TqorPage>(c) && !c->Name().isEmpty() && FindObject(c->Name())) conflict = true;

    bool result = true;
    bool deleteDuplicates = inheriteMode == imDelete;
    if (conflict && inheriteMode == imDefault) {
        TObjectPtr<TqorInheritErrorForm> form(Construct<TqorInheritErrorForm>());
        result = qorShowModal(*form) == mrOk;
        deleteDuplicates = form->DeleteRB->IsChecked();
    }

    if (!result) {
        Reloading = true;
        AssignAll(saved.get());
        Reloading = false;
        return false;
    }
    const QStringList parentScript = FScriptText->ToStringList();
    // The merge copies the child's properties but must not undo the inheritance just set up.
    saved->FParentReport.clear();
    TInheritance inheritance(*this, *saved, deleteDuplicates);
    inheritance.Merge(saved.get(), this);
    QStringList script = FScriptText->ToStringList();
    // The child's language (copied by the merge), whether or not its script was prepared.
    script += CommentedParentScript(FScriptLanguage, parentScript);
    FScriptText->SetText(script.join(QStringLiteral("\r\n")));
    for (int i = 0; i < FDataSets->Count(); ++i) {
        TqorDataSetItem* item = FDataSets->Items(i);
        item->SetDataSetName(item->DataSetName());
    }
    inheritance.ResolveReferences();
    return true;
}
