#pragma once
// The parts of the report classes binding, registered in this order by its module.
#include "platform/List.h"

#include <map>
#include <utility>

class TvukScript;
class TqorComponent;
class TqorReport;

// The lists a script reads as an object's Objects and AllObjects: one list per object and kind,
// kept by the module instance and refilled at every read, so that a script may hold on to the
// list it got. Items are object handles, as in every list a script fills.
class TqorScriptLists {
public:
    TList* Fill(TqorComponent& owner, bool allObjects);

private:
    std::map<std::pair<const TqorComponent*, bool>, TObjectPtr<TList>> FLists;
};

void qorBindWideStrings(TvukScript* script);                     // TWideStrings, TqorWideStrings
void qorBindDataSets(TvukScript* script);                        // TqorDataSet and its descendants
void qorBindObjects(TvukScript* script, TqorScriptLists* lists); // TqorFont to TqorDataPage
void qorBindCollections(TvukScript* script);                     // options, variables, styles, TqorArray
void qorBindReport(TvukScript* script);                          // TqorReport, the engine and the outline

// Raises EInvalidOperation when `report` (nil for none) is being prepared or runs its script:
// loading, clearing or showing it then would free what the run is using.
void qorCheckReportIdle(const TqorReport* report);
