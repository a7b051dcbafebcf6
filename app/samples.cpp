// The built-in sample texts, two per language in the order ja, en, nl, pt-BR, zh-CN, ko.
#include "app/tavlo_app.hpp"

namespace tavlo::app {

namespace {

// Each row holds a left and a right text, and the row is chosen by the Lang value. Every pair
// differs in the same places. The departure and destination lines change, and one count changes. A
// clothes item is added, the last essential is replaced, and the train time changes. The right
// text gains a closing line. The socks line differs only by a doubled space, so it counts as a
// change only when whitespace is not ignored. Every text ends in a newline.
constexpr std::string_view samples[6][2] = {
    {
        "# 旅行の持ち物リスト\n出発日: 2026-11-03\n行き先: 京都\n\n## 衣類\n- シャツ 3 枚\n- ズボン 2 本\n- "
        "靴下 3 足\n- 上着\n\n## 日用品\n- 歯ブラシ\n- タオル\n- 充電器\n- 折りたたみ傘\n\n## メモ\n新幹線は "
        "8:30 発の便を予約済み。\nホテルのチェックインは 15:00 から。\n",
        "# 旅行の持ち物リスト\n出発日: 2026-11-04\n行き先: 京都・奈良\n\n## 衣類\n- シャツ 4 枚\n- ズボン 2 "
        "本\n- 靴下  3 足\n- 上着\n- 帽子\n\n## 日用品\n- 歯ブラシ\n- タオル\n- 充電器\n- "
        "モバイルバッテリー\n\n## メモ\n新幹線は 9:00 発の便を予約済み。\nホテルのチェックインは 15:00 "
        "から。\n奈良では鹿せんべいを買う。\n",
    },
    {
        "# Packing list for the trip\nDeparture: 2026-11-03\nDestination: Kyoto\n\n## Clothes\n- Shirts: "
        "3\n- Trousers: 2\n- Socks: 3 pairs\n- Jacket\n\n## Essentials\n- Toothbrush\n- Towel\n- Charger\n- "
        "Folding umbrella\n\n## Notes\nBullet train booked for 8:30.\nHotel check-in is from 15:00.\n",
        "# Packing list for the trip\nDeparture: 2026-11-04\nDestination: Kyoto and Nara\n\n## Clothes\n- "
        "Shirts: 4\n- Trousers: 2\n- Socks:  3 pairs\n- Jacket\n- Hat\n\n## Essentials\n- Toothbrush\n- "
        "Towel\n- Charger\n- Power bank\n\n## Notes\nBullet train booked for 9:00.\nHotel check-in is from "
        "15:00.\nBuy deer crackers in Nara.\n",
    },
    {
        "# Paklijst voor de reis\nVertrek: 2026-11-03\nBestemming: Kyoto\n\n## Kleding\n- Shirts: 3\n- "
        "Broeken: 2\n- Sokken: 3 paar\n- Jas\n\n## Benodigdheden\n- Tandenborstel\n- Handdoek\n- Oplader\n- "
        "Opvouwbare paraplu\n\n## Notities\nShinkansen van 8:30 is geboekt.\nInchecken in het hotel kan "
        "vanaf 15:00.\n",
        "# Paklijst voor de reis\nVertrek: 2026-11-04\nBestemming: Kyoto en Nara\n\n## Kleding\n- Shirts: "
        "4\n- Broeken: 2\n- Sokken:  3 paar\n- Jas\n- Hoed\n\n## Benodigdheden\n- Tandenborstel\n- "
        "Handdoek\n- Oplader\n- Powerbank\n\n## Notities\nShinkansen van 9:00 is geboekt.\nInchecken in het "
        "hotel kan vanaf 15:00.\nIn Nara hertenkoekjes kopen.\n",
    },
    {
        "# Lista do que levar na viagem\nPartida: 2026-11-03\nDestino: Kyoto\n\n## Roupas\n- Camisas: 3\n- "
        "Calças: 2\n- Meias: 3 pares\n- Casaco\n\n## Itens de uso diário\n- Escova de dentes\n- Toalha\n- "
        "Carregador\n- Guarda-chuva dobrável\n\n## Notas\nTrem-bala das 8:30 já reservado.\nCheck-in no "
        "hotel a partir das 15:00.\n",
        "# Lista do que levar na viagem\nPartida: 2026-11-04\nDestino: Kyoto e Nara\n\n## Roupas\n- Camisas: "
        "4\n- Calças: 2\n- Meias:  3 pares\n- Casaco\n- Chapéu\n\n## Itens de uso diário\n- Escova de "
        "dentes\n- Toalha\n- Carregador\n- Power bank\n\n## Notas\nTrem-bala das 9:00 já "
        "reservado.\nCheck-in no hotel a partir das 15:00.\nEm Nara, comprar biscoitos para os cervos.\n",
    },
    {
        "# 旅行行李清单\n出发：2026-11-03\n目的地：京都\n\n## 衣服\n- 衬衫：3 件\n- 裤子：2 条\n- 袜子：3 "
        "双\n- 外套\n\n## 必需品\n- 牙刷\n- 毛巾\n- 充电器\n- 折叠伞\n\n## 备注\n已预订 8:30 "
        "的新干线。\n酒店 15:00 起可以入住。\n",
        "# 旅行行李清单\n出发：2026-11-04\n目的地：京都和奈良\n\n## 衣服\n- 衬衫：4 件\n- 裤子：2 条\n- "
        "袜子：3  双\n- 外套\n- 帽子\n\n## 必需品\n- 牙刷\n- 毛巾\n- 充电器\n- 充电宝\n\n## 备注\n已预订 "
        "9:00 的新干线。\n酒店 15:00 起可以入住。\n在奈良买鹿仙贝。\n",
    },
    {
        "# 여행 짐 목록\n출발: 2026-11-03\n목적지: 교토\n\n## 옷\n- 셔츠: 3벌\n- 바지: 2벌\n- 양말: 3켤레\n- "
        "재킷\n\n## 필수품\n- 칫솔\n- 수건\n- 충전기\n- 접이식 우산\n\n## 메모\n신칸센은 8:30으로 "
        "예약함.\n호텔 체크인은 15:00부터.\n",
        "# 여행 짐 목록\n출발: 2026-11-04\n목적지: 교토와 나라\n\n## 옷\n- 셔츠: 4벌\n- 바지: 2벌\n- 양말:  "
        "3켤레\n- 재킷\n- 모자\n\n## 필수품\n- 칫솔\n- 수건\n- 충전기\n- 보조 배터리\n\n## 메모\n신칸센은 "
        "9:00으로 예약함.\n호텔 체크인은 15:00부터.\n나라에서 사슴 센베이 사기.\n",
    },
};

} // namespace

// The Lang value is used directly as the row index, so it must be 0 to 5. engine::index(side)
// picks the column and must be 0 or 1.
std::string_view sample_text(catalog::Lang lang, Side side) {
    return samples[static_cast<std::size_t>(lang)][engine::index(side)];
}

} // namespace tavlo::app
