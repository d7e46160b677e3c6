#pragma once
// Reading the shipped economy tables with the location of every fault: a bad cell fails the whole
// load with one message naming the table, the row and the column, never reads as zero.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/data/BigInteger.h"
#include "json/JToken.h"

namespace UI {

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One object of a shipped array table.
class TableRow {
public:
    TableRow(std::string_view table, int32_t index, Plume::Data::Json::JTokenPtr row);

    int32_t index() const { return index_; }
    const Plume::Data::Json::JToken& token() const { return *row_; }
    bool Has(std::string_view column) const;

    // A JSON number that is a whole 32-bit value.
    int32_t Int(std::string_view column) const;
    // A JSON number, as the reader holds it (a float is widened, not re-rounded).
    double Number(std::string_view column) const;
    // A JSON string.
    std::string Text(std::string_view column) const;
    // A JSON string holding a decimal number, read with "." whatever the player's language.
    double TextNumber(std::string_view column) const;
    // A JSON string holding a decimal integer of any size.
    BigInteger TextInteger(std::string_view column) const;

    // Throws TableError for this row and column.
    [[noreturn]] void Fail(std::string_view column, std::string_view what) const;

private:
    Plume::Data::Json::JTokenPtr Cell(std::string_view column) const;

    std::string table_;
    int32_t index_;
    Plume::Data::Json::JTokenPtr row_;
};

// The rows of a shipped table: its document must be a non-empty array of objects.
Plume::Data::Json::JArrayPtr TableRows(std::string_view table, const Plume::Data::Json::JTokenPtr& document);

// Parses a decimal number in the invariant format ("1.5", "-2", "3e4"); nullopt for anything else.
std::optional<double> ParseInvariantNumber(std::string_view text);

}  // namespace UI
