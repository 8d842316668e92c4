#pragma once
#include <string>

// Which translation column a language reads, by the language row's translateTitleType.
// Works on any translation row with the seventeen language fields (the downloaded and the
// built-in tables share them).
struct TranslateColumn {
    template <class Row>
    static const std::string& Of(const Row& row, int translateTitleType) {
        switch (translateTitleType) {
            case 2: return row.zh_cn;
            case 3: return row.zh_tw;
            case 4: return row.ar;
            case 5: return row.fr;
            case 6: return row.de;
            case 7: return row.hi;
            case 8: return row.it;
            case 9: return row.pt;
            case 10: return row.ru;
            case 11: return row.es;
            case 12: return row.th;
            case 13: return row.ja;
            case 14: return row.ind;
            case 15: return row.tr;
            case 16: return row.ko;
            case 17: return row.vi;
            default: return row.en;
        }
    }
};
