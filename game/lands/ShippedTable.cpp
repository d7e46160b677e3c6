/*
 * Turns the cells of a parsed JSON table into checked C++ values. TableRows accepts the document
 * first, then a TableRow wraps one element of it. The typed readers build on each other: Int goes
 * through Number, TextNumber and TextInteger go through Text, and Number and Text both fetch
 * through Cell. A failed check there throws TableError, while ParseInvariantNumber reports failure
 * as nullopt and leaves the throwing to its caller.
 */
#include "game/lands/ShippedTable.h"

#include <charconv>
#include <cmath>

namespace UI {

using Plume::Data::Json::JArrayPtr;
using Plume::Data::Json::JTokenPtr;
using Plume::Data::Json::JType;

TableRow::TableRow(std::string_view table, int32_t index, JTokenPtr row)
    : table_(table), index_(index), row_(std::move(row)) {
    // An empty column name drops the column part of the message, as in: table "ProduceData" row 3:
    // is not an object.
    if (!row_ || row_->Type() != JType::Object) Fail("", "is not an object");
}

void TableRow::Fail(std::string_view column, std::string_view what) const {
    std::string message = "table \"" + table_ + "\" row " + std::to_string(index_);
    if (!column.empty()) message += " column \"" + std::string(column) + "\"";
    message += ": ";
    message += what;
    throw TableError(message);
}

bool TableRow::Has(std::string_view column) const { return !(*row_)[column]->IsNone(); }

JTokenPtr TableRow::Cell(std::string_view column) const {
    JTokenPtr cell = (*row_)[column];
    if (!cell || cell->Type() == JType::None) Fail(column, "is missing");
    return cell;
}

double TableRow::Number(std::string_view column) const {
    JTokenPtr cell = Cell(column);
    if (cell->Type() != JType::Number) Fail(column, "is not a number");
    const double value = cell->AsDouble();
    if (!std::isfinite(value)) Fail(column, "is not a finite number");
    return value;
}

int32_t TableRow::Int(std::string_view column) const {
    const double value = Number(column);
    // The range is tested before the cast because converting an out-of-range double to int32_t is
    // undefined. 3.0 passes as 3; 3.5 and 2147483648 fail.
    if (value != std::trunc(value) || value < INT32_MIN || value > INT32_MAX) Fail(column, "is not a whole number");
    return static_cast<int32_t>(value);
}

std::string TableRow::Text(std::string_view column) const {
    JTokenPtr cell = Cell(column);
    if (cell->Type() != JType::String) Fail(column, "is not a text");
    return cell->AsString();
}

double TableRow::TextNumber(std::string_view column) const {
    const std::string text = Text(column);
    const auto value = ParseInvariantNumber(text);
    // from_chars also reads "inf" and "nan", so a parsed value still has to be finite.
    if (!value || !std::isfinite(*value)) Fail(column, "\"" + text + "\" is not a decimal number");
    return *value;
}

BigInteger TableRow::TextInteger(std::string_view column) const {
    const std::string text = Text(column);
    const auto value = BigInteger::Parse(text);
    if (!value) Fail(column, "\"" + text + "\" is not a decimal integer");
    return *value;
}

JArrayPtr TableRows(std::string_view table, const JTokenPtr& document) {
    if (!document || document->Type() != JType::Array)
        throw TableError("table \"" + std::string(table) + "\": is not an array");
    JArrayPtr rows = document->AsArray();
    if (rows->Count() == 0) throw TableError("table \"" + std::string(table) + "\": has no rows");
    return rows;
}

std::optional<double> ParseInvariantNumber(std::string_view text) {
    // from_chars accepts no leading plus sign, so "+1.5" is cut to "1.5" first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5x" stops at the x and gives nullopt, as does a number
    // too large for a double.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace UI
