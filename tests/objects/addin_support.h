#pragma once
// What the gradient and dialog-control tests share: the start-up of every layer the add-in
// objects run in (script engine, string tables, report core, engine, add-ins), a report with a
// real engine, and a 96-dpi image to draw on.
#include "report/qorClass.h"
#include "report/qorClass_report.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace addintest {

// Starts every layer once.
void StartUp();

class AddInTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new report in place of the old one.
    void NewReport();
    // The report saved as template text, and loaded back into a new report that replaces it.
    QByteArray Save();
    void Reload(const QByteArray& text);

    TObjectPtr<TqorReport> report;
};

// The lines that differ between two texts, "" when none.
std::string DifferentLines(const QByteArray& expected, const QByteArray& actual);

// A transparent image of the given size.
QImage Blank(int width, int height);

} // namespace addintest
