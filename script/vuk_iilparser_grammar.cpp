/*
 * Turns a language definition into the flat element table that TvukGrammar exposes, and keeps one
 * compiled grammar per language. The constructor loads the XML and reads the parser settings,
 * keywords, error table and types. Compile then lays every element out breadth first, so each
 * element's children fill one contiguous index range that starts at FirstChild, and it resolves
 * rule references by lower-cased name to root indexes. vukGetGrammar recompiles a cached grammar
 * only when the registered definition text differs from the text it was built from.
 */
#include "script/vuk_iilparser_grammar.h"

#include "script/vuk_itools.h"

#include <QHash>

#include <deque>

namespace {

// Any name missing from the table is taken as a rule reference: "Expr", lower-cased to "expr",
// yields Reference, and Compile resolves it later.
TvukGrammarKind KindOf(const QString& lowerName) {
    static const QHash<QString, TvukGrammarKind> kinds{
        {QStringLiteral("char"), TvukGrammarKind::Char},
        {QStringLiteral("keyword"), TvukGrammarKind::Keyword},
        {QStringLiteral("ident"), TvukGrammarKind::Ident},
        {QStringLiteral("number"), TvukGrammarKind::Number},
        {QStringLiteral("string"), TvukGrammarKind::String},
        {QStringLiteral("qostring"), TvukGrammarKind::QOString},
        {QStringLiteral("eol"), TvukGrammarKind::Eol},
        {QStringLiteral("sequence"), TvukGrammarKind::Sequence},
        {QStringLiteral("switch"), TvukGrammarKind::Switch},
        {QStringLiteral("optionalswitch"), TvukGrammarKind::OptionalSwitch},
        {QStringLiteral("loop"), TvukGrammarKind::Loop},
        {QStringLiteral("optionalloop"), TvukGrammarKind::OptionalLoop},
        {QStringLiteral("optional"), TvukGrammarKind::Optional},
    };
    return kinds.value(lowerName, TvukGrammarKind::Reference);
}

} // namespace

TvukGrammar::TvukGrammar(const QString& definition) {
    FDocument.LoadFromBytes(definition.toUtf8());
    const TvukXMLItem* root = FDocument.Root();
    // The parser element is optional; without it there are no settings, keywords, error table or
    // unreadtext message.
    const int parserIndex = root->Find(QStringLiteral("parser"));
    if (parserIndex >= 0) {
        const TvukXMLItem* parser = root->GetItems(parserIndex);
        for (int i = 0; i < parser->Count(); ++i) {
            const TvukXMLItem* setting = parser->GetItems(i);
            // Every child of parser becomes a setting, including keywords and errors themselves,
            // which are read again below.
            FSettings.emplace_back(setting->Name().toLower(), setting->GetProp(QStringLiteral("text")));
        }
        if (const int k = parser->Find(QStringLiteral("keywords")); k >= 0) {
            const TvukXMLItem* keywords = parser->GetItems(k);
            for (int i = 0; i < keywords->Count(); ++i)
                FKeywords.append(keywords->GetItems(i)->Name());
        }
        // FErrors must be set before any ErrorText call, because both the unreadtext lookup below
        // and Compile's err lookups go through it.
        if (const int e = parser->Find(QStringLiteral("errors")); e >= 0) FErrors = parser->GetItems(e);
        // If unreadtext appears more than once, the last occurrence decides, even when its key is
        // not found.
        for (const auto& [name, text] : FSettings)
            if (name == u"unreadtext") FUnreadTextError = ErrorText(text);
    }
    if (const int t = root->Find(QStringLiteral("types")); t >= 0) FTypes = root->GetItems(t);
    // Runs last, because each element's err key is resolved to its message text here.
    Compile();
}

// Looks the key up by name among the children of errors. An empty result, from no errors element,
// an empty key or an unknown key, makes the element report nothing.
QString TvukGrammar::ErrorText(const QString& key) const {
    if (FErrors == nullptr || key.isEmpty()) return QString();
    const int i = FErrors->Find(key);
    return i < 0 ? QString() : FErrors->GetItems(i)->GetProp(QStringLiteral("text"));
}

void TvukGrammar::Compile() {
    const TvukXMLItem* root = FDocument.Root();
    // Breadth first, so that the children of every element lie next to each other. The root's
    // children are the rules and take the first indexes.
    std::deque<std::pair<const TvukXMLItem*, int>> pending;
    QHash<QString, int> rules;
    // Slots for the root children are reserved first, so rule i sits at index i and a target taken
    // from rules is a valid element index.
    FElements.resize(static_cast<size_t>(root->Count()));
    for (int i = 0; i < root->Count(); ++i) {
        const QString lowerName = root->GetItems(i)->Name().toLower();
        // With duplicate rule names the first one wins; a later duplicate is still compiled, but
        // no reference can reach it.
        if (!rules.contains(lowerName)) rules.insert(lowerName, i);
        // Parser and types are root children too, so they are compiled as rules like any other.
        pending.emplace_back(root->GetItems(i), i);
    }
    FProgramRule = rules.value(QStringLiteral("program"), -1);

    while (!pending.empty()) {
        const auto [item, index] = pending.front();
        pending.pop_front();
        TvukGrammarElement element;
        element.Name = item->Name();
        const QString lowerName = element.Name.toLower();
        // Direct children of the root are always rules, whatever their names; deeper items are
        // classified by name, so a nested element named "program" refers to the program rule.
        element.Kind = item->Parent() == root ? TvukGrammarKind::Rule : KindOf(lowerName);
        if (element.Kind == TvukGrammarKind::Reference) {
            element.Target = rules.value(lowerName, -1);
            // An unresolved name is kept as MissingReference, which the walker raises on only when
            // it reaches it.
            if (element.Target < 0) element.Kind = TvukGrammarKind::MissingReference;
        }
        element.Text = item->GetProp(QStringLiteral("text")).toLower();
        element.Node = item->GetProp(QStringLiteral("node"));
        element.NodeIsUses = element.Node.compare(u"uses", Qt::CaseInsensitive) == 0;
        element.NodeIsExpr = element.Node.compare(u"expr", Qt::CaseInsensitive) == 0;
        element.Add = item->GetProp(QStringLiteral("add"));
        element.AddIsFile = element.Add.compare(u"file", Qt::CaseInsensitive) == 0;
        element.HasAddText = item->PropExists(QStringLiteral("addtext"));
        element.AddText = item->GetProp(QStringLiteral("addtext"));
        element.Error = ErrorText(item->GetProp(QStringLiteral("err")));
        // Only the exact value "1" sets Term.
        element.Term = item->GetProp(QStringLiteral("term")) == u"1";
        const QString skip = item->GetProp(QStringLiteral("skip"));
        // Skip "0" sets NoSkip and "1" sets WithdrawErrors; any other value sets neither.
        element.NoSkip = skip == u"0";
        element.WithdrawErrors = skip == u"1";
        // Children get slots at the end of the table and are queued with their indexes. Because
        // the queue is FIFO, siblings are consecutive: rules A(x,y) and B(z) give A=0, B=1, x=2,
        // y=3, z=4.
        element.FirstChild = static_cast<int>(FElements.size());
        element.ChildCount = item->Count();
        for (int i = 0; i < item->Count(); ++i) {
            pending.emplace_back(item->GetItems(i), static_cast<int>(FElements.size()));
            FElements.emplace_back();
        }
        // The element is moved into its slot only after the loop, since emplace_back may
        // reallocate FElements.
        FElements[static_cast<size_t>(index)] = std::move(element);
    }
}

// Walks every rule except parser and types with a stack and collects each missing name once, as
// written. The duplicate check is case sensitive, so "Foo" and "foo" are both listed.
QStringList TvukGrammar::UnresolvedReferences() const {
    const TvukXMLItem* root = FDocument.Root();
    QStringList missing;
    std::vector<int> pending;
    for (int i = 0; i < root->Count(); ++i) {
        const QString name = root->GetItems(i)->Name().toLower();
        if (name != u"parser" && name != u"types") pending.push_back(i);
    }
    while (!pending.empty()) {
        const TvukGrammarElement& element = Element(pending.back());
        pending.pop_back();
        if (element.Kind == TvukGrammarKind::MissingReference && !missing.contains(element.Name))
            missing.append(element.Name);
        for (int i = 0; i < element.ChildCount; ++i)
            pending.push_back(element.FirstChild + i);
    }
    return missing;
}

namespace {

struct CacheEntry {
    QString Definition;
    // Kept beside the definition text it was compiled from, so a changed registration can be
    // detected.
    std::shared_ptr<const TvukGrammar> Grammar;
};

QHash<QString, CacheEntry>& GrammarCache() {
    static QHash<QString, CacheEntry> cache;
    return cache;
}

} // namespace

void vukFreeGrammars() {
    // Drops the cache's shared pointers; grammars still held elsewhere stay alive.
    GrammarCache() = {};
}

std::shared_ptr<const TvukGrammar> vukGetGrammar(const QString& languageName) {
    QHash<QString, CacheEntry>& cache = GrammarCache();
    // The registered text is fetched on every call so it can be compared with the cached text.
    const QString definition = vukGetLanguage(languageName);
    // The key is lower-cased, so "Pascal" and "pascal" share one entry; operator[] inserts an
    // empty entry on first use.
    CacheEntry& entry = cache[languageName.toLower()];
    // An entry left without a grammar, for example because the constructor threw, is rebuilt on
    // the next call.
    if (!entry.Grammar || entry.Definition != definition) {
        entry.Grammar = std::make_shared<const TvukGrammar>(definition);
        entry.Definition = definition;
    }
    return entry.Grammar;
}
