#pragma once
// The showcase's own sample material, made by code so that it can be rebuilt and checked: the
// data packets of the folder "Data" (customers, orders, items and parts linked master to detail,
// a table of fishes with drawn pictures and long notes, countries, sales, cross-tab figures and
// greetings in many scripts) and the sample templates, one file per sample number ("2.qo3").
//
//     qorWriteVitrineData(folder + "/Data");      // the nine data packets
//     qorWriteVitrineTemplates(folder);           // 2.qo3, 3.qo3, ...
//
// Everything is generated from fixed tables and a fixed seed: the same files every time.
#include <QList>
#include <QString>

// Writes the data packets into `dataFolder` (made when missing); raises on a failed write.
void qorWriteVitrineData(const QString& dataFolder);
// Writes the sample templates into `folder`; the report layer must be initialised.
void qorWriteVitrineTemplates(const QString& folder);
// The sample numbers qorWriteVitrineTemplates writes, in order.
QList<int> qorVitrineTemplateNumbers();
