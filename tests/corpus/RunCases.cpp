// Runs the Calculate command over a fake box set for every case of a case file
// and prints, one line a case: its number, Choice, the 13 box texts, then
// "error" and the message, or "none", the estimate's fields and the iteration
// count. The output must be the same bytes on every machine.
//   corpus_run CASES [OUTPUT]
#include "ClickCalcola.h"
#include "CorpusText.h"
#include "FieldsText.h"
#include "Solver.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

using namespace trovaradici;

namespace {

std::string Fields(Extended x) {
    return FieldsText({x.SignAndExponent(), x.Significand()});
}

int Run(std::istream &in, std::ostream &out) {
    std::string line;
    std::size_t lineNumber = 0, cases = 0, found = 0, notFound = 0, errors = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        const auto fields = corpus::Fields(line);
        std::array<std::string, 13> texts;
        bool wellFormed = fields.size() == 14 && (fields[0] == "." || fields[0] == ",");
        for (std::size_t i = 0; wellFormed && i < 13; ++i)
            wellFormed = corpus::Unescape(fields[i + 1], texts[i]);
        if (!wellFormed) {
            std::cerr << "line " << lineNumber << ": not a case\n";
            return 2;
        }
        // Every case is a first click.
        std::optional<SolveResult> result;
        const ClickOutcome click = Click(texts, fields[0][0], 0, &result);
        if (!click.resetAfterError) {
            std::cerr << "line " << lineNumber << ": the floating-point unit is not reset\n";
            return 2;
        }
        std::string outcome;
        if (click.error) {
            outcome = "error\t" + corpus::Escape(*click.error);
            ++errors;
        } else {
            outcome =
                "none\t" + Fields(result->estimate) + "\t" + std::to_string(result->iterations);
            ++(result->found ? found : notFound);
        }
        out << ++cases << '\t' << click.choice;
        for (const std::string &box : click.boxes)
            out << '\t' << corpus::Escape(box);
        out << '\t' << outcome << '\n';
    }
    std::cerr << cases << " cases: " << found << " found, " << notFound << " not found, " << errors
              << " errors\n";
    return out ? 0 : 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: corpus_run CASES [OUTPUT]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 2;
    }
    if (argc == 2)
        return Run(in, std::cout);
    std::ofstream out(argv[2], std::ios::binary);
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 2;
    }
    return Run(in, out);
}
