#pragma once
// TvukScript: the object a host works with. It holds the source and its language, a table of
// named symbols (host classes, routines, variables, constants, types and the script's own
// procedures) with a parent chain, the main statement list built from the source, and the
// state of a run. Hosts register what scripts may use, compile, execute, call single routines,
// evaluate expressions and read the error of the last compilation.
//
// The engine's other parts: symbols (vuk_iinterpreter_symbols.h), variables and procedures
// (_variables.h), host classes (_classes.h), designators (_designator.h), statements
// (_statements.h), binding modules (_modules.h) and script events (_events.h).
#include "platform/Component.h"
#include "platform/Strings.h"
#include "script/vuk_iinterpreter_classes.h"
#include "script/vuk_iinterpreter_symbols.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QIODevice;
class TvukProcVariable;
class TvukStatement;

// Debug hook: the script whose statement runs, the unit ("" for the main text) and "line:column".
using TvukRunLineEvent =
    TEvent<TvukScript* /*Sender*/, const QString& /*UnitName*/, const QString& /*SourcePos*/>;
// Supplies an included unit's text (OnGetUnit) or intermediate program (OnGetILUnit).
using TvukGetUnitEvent = TEvent<TvukScript* /*Sender*/, const QString& /*UnitName*/, QString& /*UnitText*/>;

// The event types of the published properties.
template <>
const TTypeInfo* TypeInfoOf<TvukRunLineEvent>();
template <>
const TTypeInfo* TypeInfoOf<TvukGetUnitEvent>();
template <>
const TTypeInfo* TypeInfoOf<TvukGetVariableValueEvent>();

class TvukScript : public TPublished<TvukScript, TComponent> {
public:
    explicit TvukScript(TComponent* AOwner = nullptr);
    ~TvukScript() override;
    static void DeclareClass(TDeclare& c);

    // --- The symbol table: sorted by name without regard to case, duplicates allowed, the
    // newest entry of a name found first. It owns what it holds.
    // Stamps symbols with AddedBy.
    void Add(const QString& name, std::unique_ptr<TvukObject> item);
    template <typename T>
    T* Add(const QString& name, std::unique_ptr<T> item) {
        T* raw = item.get();
        Add(name, std::unique_ptr<TvukObject>(std::move(item)));
        return raw;
    }
    // Enters a symbol owned elsewhere (a procedure's parameters belong to the procedure).
    void AddUnowned(const QString& name, TvukCustomVariable* item);
    // Takes the entry out without freeing it; the list index error when it is not there.
    std::unique_ptr<TvukObject> Remove(TvukObject* item);
    // Frees every symbol stamped with the owner, the last entry first.
    void RemoveItems(const void* owner);
    // RemoveItems, then drops the compiled code; the error of the last compilation stays.
    void ClearItems(const void* owner);
    // Frees everything but binding modules and their symbols, drops the code, clears the error.
    void Clear();
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    TvukObject* GetItem(int index) const;
    const QString& GetItemName(int index) const;

    // The first entry of the name if it is a symbol (never a module or an event adapter).
    TvukCustomVariable* FindLocal(const QString& name) const;
    // FindLocal here, then up the Parent chain; nil when no script of the chain has the name.
    TvukCustomVariable* Find(const QString& name) const;
    TvukClassVariable* FindClass(const QString& name) const;

    // Variables[Name]: the value, Null when absent; writing an absent name adds a Variant.
    Variant GetVariable(const QString& name) const;
    void SetVariable(const QString& name, const Variant& value);

    // --- Registration. AddClass, AddConst, AddVariable and AddType test the whole chain and
    // keep an existing symbol; AddEnum, AddEnumSet and AddMethod add unconditionally, the
    // newest hiding the older.
    // The class symbol with the class's published properties, or nil when the name exists.
    virtual TvukClassVariable* AddClass(const TClass* cls, const QString& ancestor);
    virtual void AddConst(const QString& name, const QString& typ, const Variant& value);
    virtual void AddEnum(const QString& typ, const QString& names);
    virtual void AddEnumSet(const QString& typ, const QString& names);
    // The class of a form or data module with every component it owns as a member, then the
    // object itself under its name.
    virtual void AddComponent(TComponent* form);
    virtual void AddForm(TComponent* form);
    // A free routine. A declaration whose first word starts with "macro" gets its arguments as
    // their source text.
    virtual void AddMethod(const QString& syntax, const TvukCallMethodNewEvent& callEvent,
                           const QString& category = QString(), const QString& description = QString());
    virtual void AddMethod(const QString& syntax, const TvukCallMethodEvent& callEvent,
                           const QString& category = QString(), const QString& description = QString());
    // The object as a variable of its class: scripts carry objects as their handles.
    virtual void AddObject(const QString& name, TObject* obj);
    virtual void AddVariable(const QString& name, const QString& typ, const Variant& value);
    virtual void AddType(const QString& typeName, TvukVarType parentType);

    // --- Binding modules: one instance of every class of vukRTTIModules, once.
    void AddRTTI();
    void ClearRTTI();

    // --- Compiling and running.
    // Compiles Lines in SyntaxType into this script (adding to what it holds). False, with
    // ErrorMsg, ErrorPos and ErrorUnit, on an error; a failed build adds nothing. Raises only
    // for an unregistered language.
    bool Compile();
    // Runs the main statement list; errors reach the caller as exceptions.
    void Execute();
    // Compile, then Execute when that succeeded; the result of Compile.
    bool Run();
    // Stops this script and every procedure in its table at their next check.
    void Terminate();
    // The intermediate program of Lines, written to `Stream`.
    bool GetILCode(QIODevice& Stream);
    // Builds a saved intermediate program. No language is selected: the program carries what
    // the builder needs of it (whether names may be used undeclared, the type synonyms).
    bool SetILCode(QIODevice& Stream);

    // The value of `expression`, compiled as the body of a function in a temporary script whose
    // parent is the running context. A compilation error gives its message as a string and
    // sets EvaluteRiseError; run-time errors raise.
    Variant Evaluate(const QString& expression);

    // Calls a routine of this script with the elements of a variant array as arguments; Null
    // when the name is no routine of this script.
    Variant CallFunction(const QString& name, const Variant& params);
    // The same; afterwards every parameter's value is copied back into the array.
    Variant CallFunction1(const QString& name, Variant& params);
    Variant CallFunction2(TvukProcVariable* func, const Variant& params);

    // Calls the debug hook of the first script up the chain that has one.
    void RunLine(const QString& unitName, const QString& sourcePos) {
        if (FRunLineHooks > 0) CallRunLineHook(unitName, sourcePos);
    }
    // Records the line of a statement as executable.
    void AddCodeLine(const QString& unitName, const QString& pos);
    bool IsExecutableLine(int lineN, const QString& unitName = QString()) const;

    // A failed build takes back what it added: the state before it, and the way back to it.
    struct TBuildMark {
        uint64_t Serial;
        int Statements;
        std::vector<std::pair<QString, QStringList>> UnitLines;
    };
    TBuildMark BuildMark() const;
    void RollBack(const TBuildMark& mark);
    // Increases with every change of the table (procedures cache their locals by it).
    uint64_t TableVersion() const noexcept { return FTableVersion; }

    // --- State of a run, read and written by the statements.
    bool BreakCalled = false;
    bool ContinueCalled = false;
    bool ExitCalled = false;
    bool Terminated = false;

    // --- Properties.
    // Owner stamp for every symbol Add inserts; the marker vukRTTIMarker() while AddRTTI runs.
    const void* AddedBy() const noexcept { return FAddedBy; }
    void SetAddedBy(const void* value) { FAddedBy = value; }
    const QString& ErrorMsg() const { return FErrorMsg; }
    void SetErrorMsg(const QString& value) { FErrorMsg = value; }
    // "line:column" of the error, both counted from 1 in the text of `ErrorUnit`.
    const QString& ErrorPos() const { return FErrorPos; }
    void SetErrorPos(const QString& value) { FErrorPos = value; }
    // The included unit the error lies in; empty for the main text.
    const QString& ErrorUnit() const { return FErrorUnit; }
    void SetErrorUnit(const QString& value) { FErrorUnit = value; }
    // Identifiers may also use the characters 128 to 255.
    bool ExtendedCharset() const { return FExtendedCharset; }
    void SetExtendedCharset(bool value) { FExtendedCharset = value; }
    // Folders searched for included units; one empty entry (the current folder) at creation.
    const QStringList& IncludePath() const { return FIncludePath; }
    QStringList& IncludePath() { return FIncludePath; }
    bool IsRunning() const noexcept { return FIsRunning; }
    // The source text. Assigning copies the strings (only they: the script's list stays
    // unsorted, so the lines keep their order); nil empties it.
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* value);
    void SetLines(const QStringList& value);
    const QStringList& Macros() const { return FMacros; }
    QStringList& Macros() { return FMacros; }
    // Marks the main program of a parent chain; set by Execute and by hosts.
    bool MainProg() const noexcept { return FMainProg; }
    void SetMainProg(bool value) { FMainProg = value; }
    const TvukGetUnitEvent& OnGetILUnit() const { return FOnGetILUnit; }
    void SetOnGetILUnit(TvukGetUnitEvent value) { FOnGetILUnit = std::move(value); }
    const TvukGetUnitEvent& OnGetUnit() const { return FOnGetUnit; }
    void SetOnGetUnit(TvukGetUnitEvent value) { FOnGetUnit = std::move(value); }
    const TvukRunLineEvent& OnRunLine() const { return FOnRunLine; }
    void SetOnRunLine(TvukRunLineEvent value);
    // Copied into every variable AddVariable creates.
    const TvukGetVariableValueEvent& OnGetVarValue() const { return FOnGetVarValue; }
    void SetOnGetVarValue(TvukGetVariableValueEvent value) { FOnGetVarValue = std::move(value); }
    // The next script of the lookup chain; not owned.
    TvukScript* Parent() const noexcept { return FParent; }
    void SetParent(TvukScript* value) { FParent = value; }
    // While a script procedure runs: the local script of the innermost one.
    TvukScript* ProgRunning() const noexcept { return FProgRunning; }
    bool RTTIAdded() const noexcept { return FRTTIAdded; }
    TvukStatement* Statement() const noexcept { return FStatement.get(); }
    // The language name; "ZidadoZurivo" at creation.
    const QString& SyntaxType() const { return FSyntaxType; }
    void SetSyntaxType(const QString& value) { FSyntaxType = value; }
    // Per unit (empty name: the main text), the executable lines as sorted decimal texts.
    const std::vector<std::pair<QString, QStringList>>& UnitLines() const noexcept { return FUnitLines; }
    bool UseClassLateBinding() const noexcept { return FUseClassLateBinding; }
    void SetUseClassLateBinding(bool value) { FUseClassLateBinding = value; }
    bool EvaluteRiseError() const noexcept { return FEvaluteRiseError; }

private:
    friend class TvukProcVariable;
    struct Entry {
        QString Name;
        TvukObject* Object;
        TvukCustomVariable* Symbol; // Object as a symbol, or none
        std::unique_ptr<TvukObject> Owned;
        uint64_t Serial; // order of insertion
    };

    int LowerBound(const QString& name) const;
    void Insert(const QString& name, TvukObject* object, std::unique_ptr<TvukObject> owned);
    void EraseAt(int index);
    void ClearCode();
    // Runs the main statement list, marked running; afterwards the flags of the run are reset.
    void RunStatements();
    // Whether this script stays stopped when one of its runs ends inside an outer run: a
    // procedure's script does while its declaring script is stopped.
    bool StopHolds() const noexcept { return FRunDepth > 0 && !FMainProg && FParent && FParent->Terminated; }
    // The flags after a run of the statement list.
    void EndRun() noexcept {
        BreakCalled = ContinueCalled = false;
        ExitCalled = Terminated = StopHolds();
        FIsRunning = false;
    }
    void CallRunLineHook(const QString& unitName, const QString& sourcePos);
    void PrepareArguments(TvukProcVariable* func, const Variant& params);
    template <typename Event>
    void AddRoutine(const QString& syntax, const Event& callEvent, const QString& category,
                    const QString& description);
    // The lines as one text, each followed by a line break.
    QString LinesText() const;

    std::vector<Entry> FItems;
    uint64_t FTableVersion = 0;
    uint64_t FNextSerial = 0;
    std::unique_ptr<TvukStatement> FStatement;
    std::vector<std::pair<QString, QStringList>> FUnitLines;

    const void* FAddedBy = nullptr;
    QString FErrorMsg;
    QString FErrorPos;
    QString FErrorUnit;
    bool FExtendedCharset = false;
    QStringList FIncludePath{QString()};
    bool FIsRunning = false;
    TObjectPtr<TStringList> FLines;
    QStringList FMacros;
    bool FMainProg = false;
    TvukGetUnitEvent FOnGetILUnit;
    TvukGetUnitEvent FOnGetUnit;
    TvukRunLineEvent FOnRunLine;
    // Scripts with a debug hook: while there are none, statements skip looking for one.
    static inline int FRunLineHooks = 0;
    // Statement lists running on this thread, nested: zero between runs.
    static inline int FRunDepth = 0;
    TvukGetVariableValueEvent FOnGetVarValue;
    TvukScript* FParent = nullptr;
    TvukScript* FProgRunning = nullptr;
    bool FRTTIAdded = false;
    QString FSyntaxType = QStringLiteral("ZidadoZurivo");
    bool FUseClassLateBinding = false;
    bool FEvaluteRiseError = false;
};
