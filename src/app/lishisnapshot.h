#pragma once
// rsLishi: a read-only copy of the draws of table Lishi in issue order, as the history grid and
// the issue boxes show them. Holds the issue columns and, for each of the seven numbers, the
// number, its colour and its element (L<i>A, L<i>C, L<i>D).
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {
class Database;
}

namespace app {

class LishiSnapshot {
public:
    // Reads "SELECT ... FROM lishi ORDER BY SQQH" from db; false (and empty, with the reason in
    // error) when it cannot, also when the read breaks off part way.
    bool open(platform::Database& db, QString* error = nullptr);
    void clear();

    int count() const { return static_cast<int>(SQQH.size()); }
    bool empty() const { return SQQH.empty(); }

    std::vector<int32_t> SQQH;                    // the draw's issue
    std::vector<int32_t> QQH;                     // the next issue
    std::array<std::vector<int16_t>, 8> LA;       // LA[i][row]: number i (1..7) in drawn order
    std::array<std::vector<int16_t>, 8> LC;       // colour value of number i
    std::array<std::vector<int16_t>, 8> LD;       // element value of number i
};

}  // namespace app
