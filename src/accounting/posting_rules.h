#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelbor::accounting {

// Which catalogue describes a payroll entry: ordinary components
// (SKLADNIK), income-tax items "X" (SKLPOD), insurance items "Y" (SKLZUS).
enum class EntryKind { Component, Tax, Insurance };
EntryKind entryKind(const QString& typSkl);

// The posting settings of the row that describes an entry.
struct PostingSource {
    bool found = false;  // an entry whose catalogue row is gone has none
    QString name;  // Nazwa or Opis, for the report
    QString side;  // Strona: "Wn" or "Ma"; empty is "Wn"
    QString a1, a2;  // the own-side account
    bool kontoPanal = false;  // "dodaj analitykę pracownika"
    bool fixedContra = false;  // CzyAP: "stałe konto przeciwstawne"
    QString contra;  // AP
    bool storno = false;  // Obliczany (components) or Zaok (tax and insurance items)
    QString workOrder;  // Zlecenie, ordinary components only
    QString a1uz, a2uz;  // tax items: the account of the health part
    bool employeePays = true;  // insurance items: PlaciPracownik
};

struct PostingEmployee {
    QString a1, a2;
    QString surname;
};

// What an entry gets: both sides' accounts, the analytics, the work order,
// the marks, and a report line for each side left without an account.
struct PostedEntry {
    QString wn, ma;
    QString a1skl, a2skl;
    QString a1pr, a2pr;
    QString poleNag;
    bool pracownik = true;
    bool wyplacane = false;
    std::optional<bool> czyUbZdr;  // set for ordinary and insurance entries (false), kept for tax entries
    QStringList gaps;
};

// The posting rule of one entry. `listKontoPanal`: the list definition
// adds the employee's analytics; `healthPart`: a tax entry that is the
// health-insurance part (CzyUbZDR).
PostedEntry postEntry(
    EntryKind kind, const PostingSource& source, const PostingEmployee& employee, bool listKontoPanal, bool healthPart);

}  // namespace zelbor::accounting
