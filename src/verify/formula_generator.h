#pragma once
// A seeded generator of valid formula expressions, for benchmarks and tests. Its plain form is a
// sum of elements and an end constant as the formula search builds them (columns of the seven
// numbers in either order, issue and aggregate parameters); its mixed form also uses the other
// operators and forms of the grammar (* / \ MOD, unary minus, parentheses, [brackets], lower case).
#include <QString>

#include <cstdint>
#include <random>

namespace verify {

struct GeneratorOptions {
    int minElements = 2;
    int maxElements = 8;
    bool issueParameters = true;   // elements may be issue and aggregate parameters
    bool mixedOperators = false;
};

struct GeneratedFormula {
    QString gongshi;
    int maType = 0;      // 0..15
    bool bolKill = false;
};

class FormulaGenerator {
public:
    explicit FormulaGenerator(uint64_t seed) : rng_(seed) {}
    GeneratedFormula next(const GeneratorOptions& options = {});

private:
    int uniform(int lo, int hi);   // lo..hi inclusive
    bool chance(double p);
    QString element(const GeneratorOptions& o);
    QString mixed(const GeneratorOptions& o, int elements, int depth);

    std::mt19937_64 rng_;
};

}  // namespace verify
