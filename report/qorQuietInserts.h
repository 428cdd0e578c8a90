#pragma once
// `TqorQuietInserts`: while one lives, the components a report comes to own are not announced
// to every other component it owns. A paste of thousands of objects would otherwise tell each
// of the report's objects of each new one, at a cost that grows with the square of their
// number; no report object acts on an insertion, and removals are announced as always.
//
//     TqorQuietInserts quiet(report);
//     for (...) Construct<TqorMemoView>(report);   // inserted without notifications
class TComponent;

class TqorQuietInserts {
public:
    explicit TqorQuietInserts(const TComponent* owner);
    ~TqorQuietInserts();
    TqorQuietInserts(const TqorQuietInserts&) = delete;
    TqorQuietInserts& operator=(const TqorQuietInserts&) = delete;

    // True while a scope for `owner` lives.
    static bool Active(const TComponent* owner);

private:
    const TComponent* FOwner;
};
