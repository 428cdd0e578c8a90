#pragma once
// The designer's copy-formatting sample `TSampleFormat`: a text object without owner that
// remembers the look of the last formatted text object, so that text objects inserted next
// take the same colour, font, frame, alignment and reading order.
//
//     TSampleFormat sample;              // starts from the designer's default font
//     sample.SetAsSample(formattedMemo);
//     sample.ApplySample(newMemo);
#include "platform/Objects.h"

class TqorCustomMemoView;

class TSampleFormat {
public:
    TSampleFormat();
    ~TSampleFormat();
    TSampleFormat(const TSampleFormat&) = delete;
    TSampleFormat& operator=(const TSampleFormat&) = delete;

    TqorCustomMemoView* Memo() const { return FMemo.get(); }
    // A fresh sample: the options component's default font, reading order and parent-font
    // flag when there is one.
    void Clear();
    void ApplySample(TqorCustomMemoView* memo);
    void SetAsSample(TqorCustomMemoView* memo);

private:
    TObjectPtr<TqorCustomMemoView> FMemo;
};
