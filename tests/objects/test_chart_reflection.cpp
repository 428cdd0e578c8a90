// What scripts and the inspector see of the chart library: class names, enumeration values
// in their order, and the settings reached by property name.
#include "chart_fixtures.h"
#include "platform/TypeInfo.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// The enumeration's value names, as the reflection layer reports them.
QStringList Names(const TTypeInfo* type) {
    return type->EnumNames();
}

// Trimming each name lets the expected lists below be written with or without spaces after the
// commas.
QStringList Split(const char* list) {
    QStringList names = QString::fromLatin1(list).split(u',');
    for (QString& name : names)
        name = name.trimmed();
    return names;
}

// Whole lists are compared position by position, so a value that is renamed, added or moved in its
// enumeration fails here. That matters because the stored ordinal values depend on these
// positions.
TEST(ChartReflection, EnumerationsNameTheirValuesInOrder) {
    const std::pair<const TTypeInfo*, const char*> enumerations[] = {
        {TypeInfoOf<TLegendStyle>(), "lsAuto, lsSeries, lsValues, lsLastValues"},
        {TypeInfoOf<TLegendAlignment>(), "laLeft, laRight, laTop, laBottom"},
        {TypeInfoOf<TLegendTextStyle>(),
         "ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent,ltsRightPercent, ltsXValue"},
        {TypeInfoOf<TChartListOrder>(), "loNone, loAscending, loDescending"},
        {TypeInfoOf<TGradientDirection>(), "gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft"},
        {TypeInfoOf<TSeriesMarksStyle>(), "smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue, "
                                          "smsLegend, smsPercentTotal, smsLabelPercentTotal, smsXValue"},
        {TypeInfoOf<TAxisLabelStyle>(), "talAuto, talNone, talValue, talMark, talText"},
        {TypeInfoOf<THorizAxis>(), "aTopAxis, aBottomAxis"},
        {TypeInfoOf<TVertAxis>(), "aLeftAxis, aRightAxis"},
        {TypeInfoOf<TSeriesPointerStyle>(), "psRectangle, psCircle, psTriangle, psDownTriangle, psCross, "
                                            "psDiagCross, psStar, psDiamond, psSmallDot"},
        {TypeInfoOf<TMultiArea>(), "maNone, maStacked, maStacked100"},
        {TypeInfoOf<TMultiBar>(), "mbNone, mbSide, mbStacked, mbStacked100"},
        {TypeInfoOf<TBarStyle>(),
         "bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient"},
        {TypeInfoOf<TPenEndStyle>(), "esRound, esSquare, esFlat"},
        {TypeInfoOf<TPenMode>(),
         "pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, "
         "pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor"},
        {TypeInfoOf<TPenStyle>(), "psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame"},
        {TypeInfoOf<TBevelCut>(), "bvNone, bvLowered, bvRaised, bvSpace"},
        {TypeInfoOf<TAlignment>(), "taLeftJustify, taRightJustify, taCenter"},
    };
    // The enumeration's reflected name goes into the failure message, so it is clear which list
    // differs.
    for (const auto& [type, list] : enumerations)
        EXPECT_EQ(Names(type), Split(list)) << type->Name().toStdString();
}

TEST(ChartReflection, ClassesCarryTheirNamesAndAncestors) {
    const std::pair<const TClass*, const char*> classes[] = {
        {TChartValueList::StaticClass(), "TChartValueList"},
        {TChartAxisTitle::StaticClass(), "TChartAxisTitle"},
        {TChartAxis::StaticClass(), "TChartAxis"},
        {TCustomChartLegend::StaticClass(), "TCustomChartLegend"},
        {TChartLegend::StaticClass(), "TChartLegend"},
        {TSeriesMarks::StaticClass(), "TSeriesMarks"},
        {TTeeGradient::StaticClass(), "TTeeGradient"},
        {TChartWall::StaticClass(), "TChartWall"},
        {TChartBrush::StaticClass(), "TChartBrush"},
        {TChartTitle::StaticClass(), "TChartTitle"},
        {TView3DOptions::StaticClass(), "TView3DOptions"},
        {TChartPen::StaticClass(), "TChartPen"},
        {TChartSeries::StaticClass(), "TChartSeries"},
        {TSeriesPointer::StaticClass(), "TSeriesPointer"},
        {TCustomSeries::StaticClass(), "TCustomSeries"},
        {TLineSeries::StaticClass(), "TLineSeries"},
        {TPointSeries::StaticClass(), "TPointSeries"},
        {TAreaSeries::StaticClass(), "TAreaSeries"},
        {TCustomBarSeries::StaticClass(), "TCustomBarSeries"},
        {TBarSeries::StaticClass(), "TBarSeries"},
        {THorizBarSeries::StaticClass(), "THorizBarSeries"},
        {TCircledSeries::StaticClass(), "TCircledSeries"},
        {TPieSeries::StaticClass(), "TPieSeries"},
        {TFastLineSeries::StaticClass(), "TFastLineSeries"},
        {TCustomChart::StaticClass(), "TCustomChart"},
        {TChart::StaticClass(), "TChart"},
    };
    // Each class must report its registered name exactly and descend from TPersistent, which is
    // what lets it be reached through the property functions used below.
    for (const auto& [cls, name] : classes) {
        EXPECT_EQ(cls->ClassName(), name);
        EXPECT_TRUE(cls->InheritsFrom(TPersistent::StaticClass())) << name;
    }
    EXPECT_TRUE(TPieSeries::StaticClass()->InheritsFrom(TCircledSeries::StaticClass()));
    EXPECT_TRUE(THorizBarSeries::StaticClass()->InheritsFrom(TCustomBarSeries::StaticClass()));
    EXPECT_TRUE(TChart::StaticClass()->InheritsFrom(TComponent::StaticClass()));
    EXPECT_TRUE(TChartSeries::StaticClass()->InheritsFrom(TComponent::StaticClass()));
    // CanCreate is false for the abstract base and true for a concrete series such as TBarSeries.
    EXPECT_FALSE(TChartSeries::StaticClass()->CanCreate()); // abstract
    EXPECT_TRUE(TBarSeries::StaticClass()->CanCreate());
}

// The object a dotted path ends in, and the property's name in it.
std::pair<TObject*, QString> Resolve(TObject* instance, const QString& path) {
    // For "LeftAxis.Title.Font.Size" the loop walks LeftAxis, Title and Font, then returns the
    // Font object with "Size". A path without dots returns the instance itself.
    const QStringList parts = path.split(u'.');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        instance = GetObjectProp(instance, parts[i]);
    return {instance, parts.last()};
}

TEST(ChartReflection, SettingsAreReachedByName) {
    TObjectPtr<TChart> chart = MakeChart();
    auto* bars = AddSeries<TBarSeries>(*chart);
    // What the chart object does to a new chart, by property name as a script would.
    const auto set = [&](const QString& path, const QString& value) {
        // The lambda mirrors a script setting a chart by name: it resolves the path, then picks a
        // setter by the property's kind.
        auto [object, name] = Resolve(chart.get(), path);
        const TPropInfo* prop = FindPropInfo(object, name);
        // An enumeration is set from its value name and an integer from the parsed number. Every
        // other kind is handed the raw text through SetStrProp.
        if (prop->PropType()->Kind() == tkEnumeration)
            SetEnumProp(object, prop, value);
        else if (prop->Kind() == tkInteger)
            SetOrdProp(object, prop, value.toInt());
        else
            SetStrProp(object, prop, value);
    };
    set("BevelInner", "bvRaised");
    set("BevelOuter", "bvLowered");
    set("Frame.Visible", "False");
    set("View3DOptions.Rotation", "0");
    set("View3DOptions.Elevation", "315");
    set("View3DOptions.Orthogonal", "False");
    set("AxisVisible", "False");
    set("View3DWalls", "False");
    set("BufferedDisplay", "True");
    set("Title.Text", "Sales");
    set("LeftAxis.Title.Font.Size", "12");
    // Each nested setting lands on the object the dotted path named, down to the left axis title's
    // font.
    EXPECT_EQ(chart->BevelInner, bvRaised);
    EXPECT_EQ(chart->BevelOuter, bvLowered);
    EXPECT_FALSE(chart->Frame()->Visible);
    EXPECT_EQ(chart->View3DOptions()->Rotation, 0);
    EXPECT_EQ(chart->View3DOptions()->Elevation, 315);
    EXPECT_FALSE(chart->View3DOptions()->Orthogonal);
    EXPECT_FALSE(chart->AxisVisible);
    EXPECT_FALSE(chart->View3DWalls);
    EXPECT_TRUE(chart->BufferedDisplay);
    EXPECT_EQ(chart->Title()->Text, "Sales");
    EXPECT_EQ(chart->LeftAxis()->Title()->Font()->Size, 12);

    // 0xFF112233 does not fit a signed int and is passed as a negative value. Reading it back as
    // the unsigned colour shows that all 32 bits survive.
    SetOrdProp(chart.get(), u"Color", int(0xFF112233));
    EXPECT_EQ(chart->Color, 0xFF112233u);
    // The reflected type of Color is TAlphaColor, not a plain integer.
    EXPECT_EQ(FindPropInfo(chart.get(), u"Color")->PropType()->Name(), "TAlphaColor");

    // The members the series bindings name.
    SetOrdProp(bars, u"Active", 0);
    EXPECT_FALSE(bars->Active);
    SetOrdProp(bars, u"ColorEachPoint", 1);
    EXPECT_TRUE(bars->ColorEachPoint);
    SetStrProp(bars, u"Title", u"North"_qs);
    EXPECT_EQ(bars->Title, "North");
    // GetObjectProp hands back the series' own Marks object.
    EXPECT_EQ(GetObjectProp(bars, u"Marks"), bars->Marks());
    // GetEnumProp returns the value's name, and a new bar series reports mbSide.
    EXPECT_EQ(GetEnumProp(bars, u"MultiBar"), "mbSide");
    // The Legend property holds the concrete TChartLegend, not only its TCustomChartLegend base.
    EXPECT_EQ(GetObjectProp(chart.get(), u"Legend")->ClassName(), "TChartLegend");
}

} // namespace
