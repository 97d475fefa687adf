#include "app/categories.h"

namespace app {

QString categoryCaption(Banben banben, int k)
{
    static const char* const captions[kCategoryCount] = {"特码", "生肖", "数头", "数尾", "数合", "码单双",
                                                         "合单双", "畜兽", "半波", "段数", "大小", "波色",
                                                         "五行", "肖位", "大小双", "半头"};
    if (k < 0 || k >= kCategoryCount) return {};
    if (k == 0) return edition(banben).option1Caption0;
    if (k == 1) return edition(banben).option1Caption1;
    return QString::fromUtf8(captions[k]);
}

}  // namespace app
