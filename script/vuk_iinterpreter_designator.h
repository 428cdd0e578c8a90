#pragma once
// Designators: the compiled form of a name chain (a property of a property, an indexed
// property, a routine call with arguments, a constructor call, an array element), with fast
// paths for plain variables, string characters and array elements, late binding of members
// unknown at compile time, and the set constructors of case labels and set operands.
#include "script/vuk_iinterpreter_symbols.h"

#include <memory>
#include <vector>

class TvukDesignator;

// One link of a chain: the symbol it names and its argument expressions (the arguments of a
// call or the indexes of an index step).
class TvukDesignatorItem : public TvukItemList {
public:
    TvukCustomExpression* GetItem(int index) const {
        return static_cast<TvukCustomExpression*>(ItemAt(index));
    }
    TvukCustomExpression* Arg(int index) const noexcept {
        return static_cast<TvukCustomExpression*>(RawItem(index));
    }
    int ArgCount() const noexcept { return Count(); }

    bool Flag = false;                 // an index or default-property step (set by the builder)
    TvukCustomVariable* Ref = nullptr; // not owned
    QString SourcePos;

private:
    friend class TvukDesignator;
    // How the chain walk treats Ref, worked out once by Finalize.
    enum RefKind : uint8_t { rkPlain, rkDesignator, rkProc, rkHelper };
    RefKind FRefKind = rkPlain;
    bool FHasVarParams = false;
};

enum TvukDesignatorKind : uint8_t { dkOther, dkVariable, dkStringArray, dkArray, dkProcCall };

// Builds a designator whose chain could not be resolved at compile time, once the values
// exist; implemented by the program builder.
class TvukLateBinding {
public:
    virtual ~TvukLateBinding() = default;
    virtual std::unique_ptr<TvukDesignator> Resolve(TvukScript* program) = 0;
};

class TvukDesignator : public TvukCustomVariable {
public:
    explicit TvukDesignator(TvukScript* program);
    ~TvukDesignator() override;

    Variant GetValue() override;
    void SetValue(const Variant& value) override;

    TvukDesignatorItem* AddLink(std::unique_ptr<TvukDesignatorItem> link) { return Add(std::move(link)); }
    TvukDesignatorItem* Link(int index) const noexcept {
        return static_cast<TvukDesignatorItem*>(RawItem(index));
    }
    TvukDesignatorItem* LastLink() const noexcept { return Count() ? Link(Count() - 1) : nullptr; }
    int LinkCount() const noexcept { return Count(); }
    // Drops the links from the position on (the builder cuts late-bound chains back).
    void TruncateLinks(int count);

    // Called by the builder after the last link: the result's kind, type name and read-only
    // flag, and the fast-path kind.
    void Finalize();
    // Takes over the other designator's links and result description (exchanging links).
    void Borrow(TvukDesignator* other);

    TvukDesignatorKind Kind() const noexcept { return FKind; }
    // For a plain variable designator: whether it names a parameter, whose stored value is
    // its value (a variable's may come from its host).
    bool NamesParameter() const noexcept { return FNamesParameter; }
    TvukScript* MainProg() const noexcept { return FMainProg; }
    TvukScript* Program() const noexcept { return FProgram; }
    TvukCustomVariable* Ref1() const noexcept { return FRef1; }
    TvukDesignatorItem* Ref2() const noexcept { return FRef2; }

    bool IsLateBound() const noexcept { return FLateBinding != nullptr; }
    void SetLateBinding(std::unique_ptr<TvukLateBinding> binding) { FLateBinding = std::move(binding); }

protected:
    // Resolves a late-bound chain; until that succeeds every evaluation tries again and raises
    // the same error.
    void CheckLateBinding();
    // The chain walk; a write when `assigned` is given.
    Variant DoCalc(const Variant* assigned);

    TvukDesignatorKind FKind = dkOther;
    bool FNamesParameter = false;
    TvukScript* FMainProg;
    TvukScript* FProgram;
    TvukCustomVariable* FRef1 = nullptr;
    TvukDesignatorItem* FRef2 = nullptr;
    std::unique_ptr<TvukLateBinding> FLateBinding;

private:
    void ClassifyLinks();
};

// A plain variable: reads and writes it directly.
class TvukVariableDesignator : public TvukDesignator {
public:
    using TvukDesignator::TvukDesignator;
    Variant GetValue() override;
    void SetValue(const Variant& value) override;
};

// One character of a string variable, on the variable's own text.
class TvukStringDesignator : public TvukDesignator {
public:
    using TvukDesignator::TvukDesignator;
    Variant GetValue() override;
    void SetValue(const Variant& value) override;
};

// One element of an array variable, indexed in place.
class TvukArrayDesignator : public TvukDesignator {
public:
    using TvukDesignator::TvukDesignator;
    Variant GetValue() override;
    void SetValue(const Variant& value) override;

private:
    int Indexes(int32_t (&indexes)[3]);
};

// A call of a script routine without var parameters: the arguments go straight into its
// parameters.
class TvukProcCallDesignator : public TvukDesignator {
public:
    using TvukDesignator::TvukDesignator;
    Variant GetValue() override;
    // Finds what computes each argument (once the links are in place).
    void PrepareArguments();

private:
    // What computes each argument; calls with few arguments need no allocation.
    TvukCustomVariable* FFewArguments[4] = {};
    std::vector<TvukCustomVariable*> FManyArguments;
    TvukCustomVariable* const* FArguments = FFewArguments;
    int FArgumentCount = 0;
};

// The specialised designator for a finalized one: the same object for dkOther, else a new
// object of the matching class that has borrowed the links.
std::unique_ptr<TvukDesignator> vukSpecializeDesignator(std::unique_ptr<TvukDesignator> designator);

// A set constructor: expressions, with an empty entry between the two ends of a range.
class TvukSetExpression : public TvukCustomVariable {
public:
    TvukSetExpression();

    void AddExpression(std::unique_ptr<TvukCustomExpression> item) { Add(std::move(item)); }
    void AddRangeMark() { Add(std::unique_ptr<TvukItemList>()); }
    TvukCustomExpression* GetItem(int index) const {
        return static_cast<TvukCustomExpression*>(ItemAt(index));
    }

    bool Check(const Variant& value);
    // One element per item: its value, or Null for a range mark (the form "in" reads).
    Variant GetValue() override;
};
