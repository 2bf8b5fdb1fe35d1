// Generates the benchmark inventory: a seeded tree of groups with one to five levels, part-like
// article rows written through the SQLite C API in one transaction, and the import CSV files.
#include "bench/inventory.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// splitmix64: the same numbers on every platform and standard library.
class Random {
public:
    // The seed becomes the state unchanged, so two generators built from the same seed return
    // identical sequences.
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // Each call advances the state by one fixed step and then mixes the result. Every value drawn
    // anywhere therefore depends on how many draws came before it.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 … n−1
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // Uses the top 53 bits, divided by 2^53. The result is a double in [0, 1), and each possible
    // value is exactly representable.
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    // Returns true with probability p. For example, chance(0.7) is true whenever unit() falls
    // below 0.7.
    bool chance(double p) { return unit() < p; }
    // Chooses an element by a uniform index from below(). The vector must not be empty.
    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[std::size_t(below(int(items.size())))];
    }

private:
    // The only state. Copying a Random would duplicate the sequence.
    std::uint64_t state_;
};

using Strings = std::vector<std::string>;

// One top-level group of the inventory. level1 and level2 supply the second and third path entries
// of a group. An article name is one base followed by one suffix, and its description and package
// are drawn from the remaining lists.
struct Category {
    std::string name;
    Strings level1;
    Strings level2;
    Strings bases;    // part names or value stems
    Strings suffixes; // appended to a base
    Strings packages;
    Strings descriptions;
};

// Shared by all categories as the fourth path entry, and kLevel4 as the fifth. Every depth-4 and
// depth-5 path draws from these two lists regardless of category.
const Strings kLevel3 = {"Standard",  "Industrie", "Automotive", "Low Power",
                         "Hochvolt",  "Miniatur",  "Restposten", "Muster",
                         "Reparatur", "Projekt A", "Projekt B",  "Lager alt"};
const Strings kLevel4 = {"Charge 1", "Charge 2", "Charge 3", "Charge 4", "lose",
                         "gegurtet", "Stange",   "Tray",     "Beutel"};

// Builds every stem+unit combination, units in the outer loop. For example, stems {"1","1,2"} with
// units {"R","k"} give "1R", "1,2R", "1k", "1,2k", so the count is stems × units.
Strings values(const Strings& stems, const Strings& units) {
    Strings out;
    for (const std::string& unit : units) {
        for (const std::string& stem : stems) {
            out.push_back(stem + unit);
        }
    }
    return out;
}

// Built once, on the first call, as a function-local static. The reference stays valid for the
// rest of the program. Categories are addressed by their position in this list, both when groups
// are drawn and when random.below(cats.size()) is used, so reordering or adding entries changes
// every row generated for a given seed.
const std::vector<Category>& categories() {
    static const std::vector<Category> list = [] {
        // Twelve stems times three units give 36 resistor bases. The sixteen decades below give 48
        // capacitor and inductor bases and 32 potentiometer bases.
        const Strings e12 = {"1",   "1,2", "1,5", "1,8", "2,2", "2,7",
                             "3,3", "3,9", "4,7", "5,6", "6,8", "8,2"};
        const Strings decades = {"10", "12", "15", "18", "22",  "27",  "33",  "39",
                                 "47", "56", "68", "82", "100", "220", "470", "680"};
        std::vector<Category> c;
        // level2 here has exactly nine entries. buildGroups indexes it with i % 9 when it spreads
        // the list group, so that count must stay at nine or more.
        c.push_back({"Widerstände",
                     {"THT", "SMD", "Netzwerke", "Hochlast", "Präzision", "NTC/PTC"},
                     {"0,25W", "0,6W", "1W", "0603", "0805", "1206", "E12", "E24", "E96"},
                     values(e12, {"R", "k", "M"}),
                     {" 0,25W", " 0,6W", " 1%", " 5%", " 0805", " 0603", ""},
                     {"Axial 0207", "Axial 0411", "0603", "0805", "1206", "SIL-9"},
                     {"Metallschicht 0,6 W, 1 %", "Kohleschicht 0,25 W, 5 %", "Dickschicht SMD",
                      "Drahtwiderstand 5 W", "Widerstandsnetzwerk 8x"}});
        c.push_back({"Kondensatoren",
                     {"Keramik", "Elektrolyt", "Folie", "Tantal", "SMD", "Hochvolt"},
                     {"RM 2,5", "RM 5", "RM 7,5", "0805", "1206", "radial", "axial"},
                     values(decades, {"pF", "nF", "µF"}),
                     {" 16V", " 25V", " 50V", " 63V", " 100V", " 400V", " X7R", " C0G"},
                     {"RM 2,5", "RM 5", "Radial 5x11", "Radial 8x12", "0805", "1206", "Case B"},
                     {"Keramik X7R", "Elko 105 °C, low ESR", "Folie MKS", "Tantal Tropfen",
                      "Vielschicht C0G"}});
        c.push_back({"Dioden",
                     {"Universal", "Schottky", "Zener", "Gleichrichter", "Brücken", "TVS"},
                     {"DO-35", "DO-41", "SMD", "Leistung", "Reihe ZPD", "Reihe BZX"},
                     {"1N4148", "1N4001", "1N4007", "1N5819", "BAT54", "BAT85", "ZPD5V1", "ZPD12",
                      "BZX55C3V3", "B40C1500", "P6KE15A", "SB540", "UF4007"},
                     {"", "-TR", "S", "A", "C"},
                     {"DO-35", "DO-41", "SOD-123", "SOT-23", "DO-201", "Rund WOG"},
                     {"Kleinsignal 100 V, 150 mA", "Schottky 40 V, 1 A", "Zener 0,5 W",
                      "Gleichrichter 1000 V, 1 A", "Brückengleichrichter"}});
        c.push_back({"Transistoren",
                     {"Bipolar", "MOSFET", "Darlington", "JFET", "IGBT", "Leistung"},
                     {"NPN", "PNP", "N-Kanal", "P-Kanal", "TO-92", "TO-220", "SMD"},
                     {"BC547", "BC557", "BC337", "BC327", "2N3904", "2N3906", "2N2222", "BD139",
                      "BD140", "IRLZ44N", "IRF540N", "BS170", "BSS138", "TIP120", "BF245"},
                     {"A", "B", "C", "", "-TA", "G"},
                     {"TO-92", "SOT-23", "TO-220", "TO-126", "TO-247", "SOT-223"},
                     {"NPN, 45 V, 100 mA", "PNP, 45 V, 100 mA", "N-Kanal, 55 V, 47 A, Logic Level",
                      "Darlington NPN, 60 V, 5 A", "N-JFET"}});
        // buildGroups looks this category up by the name "ICs" and files fixed groups under
        // "Spannungsregler" and "Linear". Renaming it makes categoryOf throw.
        c.push_back({"ICs",
                     {"Spannungsregler", "Operationsverstärker", "Logik", "Mikrocontroller",
                      "Timer", "Treiber", "Speicher", "Schnittstellen"},
                     {"Linear", "Schaltregler", "74HC", "4000er", "DIP", "SMD", "8 Bit", "32 Bit"},
                     {"LM317", "LM7805", "LM7812", "LM358", "TL072", "NE555", "NE5532", "74HC595",
                      "74HC00", "CD4017", "ATmega328P", "ATtiny85", "MAX232", "ULN2803", "24C256",
                      "LM393", "L293D", "MCP2551"},
                     {"T", "N", "P", "-PU", "D", "DR", "CT", "-20PU", "SN"},
                     {"DIP-8", "DIP-14", "DIP-16", "DIP-28", "SO-8", "SO-16", "TO-220", "TSSOP-20"},
                     {"Spannungsregler einstellbar 1,5 A", "Doppel-OPV", "Timer-IC",
                      "Schieberegister 8 Bit", "8-Bit-Mikrocontroller", "RS-232-Pegelwandler",
                      "Darlington-Array 8x"}});
        c.push_back({"LEDs",
                     {"3 mm", "5 mm", "SMD", "RGB", "Infrarot", "Leistung"},
                     {"rot", "grün", "gelb", "blau", "weiß", "orange"},
                     {"LED 3mm", "LED 5mm", "LED 0805", "LED 1206", "LED 5mm RGB", "IR-LED 5mm"},
                     {" rot", " grün", " gelb", " blau", " weiß", " diffus", " klar"},
                     {"T-1", "T-1 3/4", "0805", "1206", "PLCC-4"},
                     {"Standard 20 mA", "Low Current 2 mA", "Superhell", "Infrarot 940 nm"}});
        c.push_back({"Spulen",
                     {"Festinduktivitäten", "Drosseln", "Ringkerne", "SMD", "Übertrager"},
                     {"axial", "radial", "Leistung", "Entstörung"},
                     values(decades, {"nH", "µH", "mH"}),
                     {" 0,5A", " 1A", " 2A", " 3A", ""},
                     {"Axial 0410", "Radial 8x10", "1210", "Ringkern 20 mm"},
                     {"Festinduktivität", "Speicherdrossel", "Stromkompensierte Drossel"}});
        c.push_back({"Quarze",
                     {"Quarze", "Oszillatoren", "Resonatoren", "Uhrenquarze"},
                     {"HC-49", "SMD", "DIP-14"},
                     {"4,000", "8,000", "12,000", "16,000", "20,000", "24,000", "32,768"},
                     {" MHz", " MHz HC-49/S", " kHz", " MHz SMD"},
                     {"HC-49/U", "HC-49/S", "SMD 5x3,2", "DIP-14", "Zylinder 2x6"},
                     {"Grundton-Quarz", "Quarzoszillator 5 V", "Keramikresonator"}});
        c.push_back({"Steckverbinder",
                     {"Stiftleisten", "Buchsenleisten", "Wannenstecker", "D-Sub", "USB", "Klemmen",
                      "Rundsteckverbinder"},
                     {"RM 2,54", "RM 2,0", "RM 1,27", "gerade", "gewinkelt"},
                     {"Stiftleiste 1x", "Stiftleiste 2x", "Buchsenleiste 1x", "Wannenstecker 2x",
                      "Schraubklemme 1x", "D-Sub "},
                     {"2", "3", "4", "5", "8", "10", "20", "40", "9 Stift", "25 Buchse"},
                     {"RM 2,54", "RM 5,08", "THT", "SMD"},
                     {"gerade, vergoldet", "gewinkelt", "verriegelnd"}});
        c.push_back({"Schalter",
                     {"Taster", "Kippschalter", "Schiebeschalter", "DIP-Schalter", "Drehschalter"},
                     {"Printmontage", "Frontplatte", "SMD"},
                     {"Taster 6x6", "Taster 12x12", "Kippschalter 1xUM", "Schiebeschalter 1xUM",
                      "DIP-Schalter ", "Drehschalter 1x12"},
                     {"", " 4,3mm", " 7mm", " 4-pol.", " 8-pol.", " ON-ON", " ON-OFF-ON"},
                     {"THT", "Printmontage", "Frontplatte M6"},
                     {"Kurzhubtaster", "Miniatur-Kippschalter", "Codierschalter"}});
        c.push_back({"Relais",
                     {"Printrelais", "Reed-Relais", "Halbleiterrelais", "Leistungsrelais"},
                     {"5 V", "12 V", "24 V"},
                     {"Relais 5V", "Relais 12V", "Relais 24V", "Reed-Relais 5V", "SSR 3-32V"},
                     {" 1xUM", " 2xUM", " 1xEIN", " 10A", " 2A"},
                     {"Print", "DIL-8", "DIL-16", "Sockel"},
                     {"Printrelais, 250 V AC", "Reed-Relais mit Diode", "Halbleiterrelais 2 A"}});
        c.push_back(
            {"Sicherungen",
             {"Feinsicherungen", "KFZ", "Rückstellend", "Halter"},
             {"5x20", "6,3x32", "SMD", "flink", "träge"},
             {"Feinsicherung 5x20 ", "Feinsicherung 6,3x32 ", "KFZ-Flachsicherung ", "PTC "},
             {"100mA", "250mA", "500mA", "1A", "2A", "3,15A", "5A", "10A"},
             {"5x20", "6,3x32", "1206", "Flach"},
             {"flink", "träge", "mittelträge", "rückstellend"}});
        c.push_back({"Potentiometer",
                     {"Drehpotis", "Trimmer", "Schiebepotis", "Spindeltrimmer"},
                     {"linear", "logarithmisch", "stehend", "liegend"},
                     values(decades, {"R", "k"}),
                     {" lin", " log", " 6mm Achse", " Trimmer stehend", " 25 Gänge"},
                     {"RK09", "PT10", "PT15", "Spindel 3296W", "Schiebepoti 60mm"},
                     {"Kohleschicht", "Cermet", "Leitplastik"}});
        c.push_back({"Optoelektronik",
                     {"Optokoppler", "Fototransistoren", "Lichtschranken", "Fotodioden"},
                     {"DIP", "SMD", "Gabel", "Reflex"},
                     {"PC817", "6N137", "4N25", "TLP521", "SFH309", "BPW34", "CNY70", "TCST2103"},
                     {"", "C", "-1", "-2", " FA", "X"},
                     {"DIP-4", "DIP-6", "DIP-8", "SO-4", "T-1 3/4", "Gabel"},
                     {"Optokoppler mit Transistorausgang", "Schneller Optokoppler 10 MBd",
                      "PIN-Fotodiode", "Reflexlichtschranke"}});
        c.push_back({"Sensoren",
                     {"Temperatur", "Feuchte", "Druck", "Hall", "Licht", "Bewegung"},
                     {"analog", "digital", "I²C", "1-Wire"},
                     {"DS18B20", "LM35DZ", "TMP36", "NTC 10k", "DHT22", "A1302", "BH1750", "BMP280",
                      "SHT31", "TSOP4838"},
                     {"", "-TR", " Modul", "+", " wasserdicht"},
                     {"TO-92", "SOT-23", "DIP-4", "Modul", "LGA"},
                     {"Temperatursensor digital", "Temperatursensor analog", "Hallsensor linear",
                      "IR-Empfänger 38 kHz"}});
        c.push_back({"Displays",
                     {"LCD", "7-Segment", "OLED", "TFT"},
                     {"Text", "Grafik", "rot", "grün", "blau"},
                     {"LCD 16x2", "LCD 20x4", "7-Segment 0,56\"", "7-Segment 1\"", "OLED 0,96\"",
                      "TFT 2,4\""},
                     {"", " rot", " grün", " blau", " gelb/grün", " I²C", " SPI"},
                     {"Modul", "DIP-10", "Streifen"},
                     {"Textdisplay mit Beleuchtung", "Anzeige gemeinsame Kathode",
                      "Grafikdisplay 128x64"}});
        c.push_back({"Module",
                     {"Spannungswandler", "Funk", "Motortreiber", "Verstärker", "Breakout"},
                     {"Step-Down", "Step-Up", "433 MHz", "2,4 GHz", "Audio"},
                     {"DC/DC 5V", "DC/DC 3,3V", "Step-Up 12V", "Funkmodul 433MHz",
                      "Motortreiber 2x", "Audioverstärker 3W", "USB-UART"},
                     {"", " 1A", " 3A", " Mini", " Modul"},
                     {"Modul", "Platine", "DIP-Adapter"},
                     {"Schaltregler-Modul", "Funkmodul", "H-Brücke", "Klasse-D-Verstärker"}});
        c.push_back({"Kabel",
                     {"Litzen", "Schaltdraht", "Flachband", "Schrumpfschlauch", "Konfektioniert"},
                     {"0,14 mm²", "0,25 mm²", "0,5 mm²", "farbig"},
                     {"Litze 0,14mm² ", "Litze 0,25mm² ", "Schaltdraht 0,6mm ",
                      "Flachbandkabel 10-pol. ", "Schrumpfschlauch 3,2mm "},
                     {"schwarz", "rot", "blau", "grün", "gelb", "weiß", "grau"},
                     {"Rolle 10 m", "Rolle 25 m", "Meterware", "Beutel"},
                     {"Kupferlitze verzinnt", "PVC-isoliert", "Schrumpfrate 2:1"}});
        c.push_back({"Mechanik",
                     {"Schrauben", "Muttern", "Abstandsbolzen", "Gehäuse", "Kühlkörper", "Sockel"},
                     {"M2", "M2,5", "M3", "M4", "Kunststoff", "Messing"},
                     {"Schraube M3x", "Schraube M2,5x", "Mutter M", "Abstandsbolzen M3x",
                      "Kühlkörper TO-220 ", "IC-Sockel DIP-"},
                     {"6", "8", "10", "12", "16", "20", "25"},
                     {"Beutel 100", "Beutel 10", "Stück"},
                     {"Edelstahl A2", "Messing vernickelt", "Polyamid", "Aluminium schwarz"}});
        c.push_back(
            {"Akustik",
             {"Summer", "Lautsprecher", "Mikrofone", "Piezo"},
             {"aktiv", "passiv", "Miniatur"},
             {"Summer 5V", "Summer 12V", "Lautsprecher 8R", "Elektret-Mikrofon", "Piezo 27mm"},
             {"", " 0,5W", " 1W", " 9,7mm", " mit Kabel"},
             {"Print", "Kabel", "Rund 12 mm"},
             {"Summer mit Oszillator", "Kleinlautsprecher", "Elektretkapsel"}});
        return c;
    }();
    return list;
}

// category indexes categories() and supplies the article content. An empty path files the articles
// under no group. size is the number of rows generated for the group.
struct Group {
    std::size_t category;
    std::vector<std::string> path; // 1 … 5 levels
    int size;
};

// The deepest groups and their sizes; the fixed benchmark groups first.
std::vector<Group> buildGroups(std::int64_t articles, Random& random) {
    const std::vector<Category>& cats = categories();
    // Linear search by name. A name that is not in the list throws std::logic_error instead of
    // returning an index.
    const auto categoryOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < cats.size(); ++i) {
            if (cats[i].name == name) {
                return i;
            }
        }
        throw std::logic_error("unknown category");
    };
    std::vector<Group> groups;
    // Every path already added, so that random draws never produce a second group with the same
    // path.
    std::set<std::vector<std::string>> used;
    const auto add = [&](std::size_t category, std::vector<std::string> path, int size) {
        used.insert(path);
        groups.push_back({category, std::move(path), size});
    };

    // The group that the opening benchmark opens: exactly 1,000 direct articles.
    const std::size_t ics = categoryOf("ICs");
    add(ics, {"ICs", "Spannungsregler", "Linear"}, InventoryGroups::kOpenGroupLeaves);
    // Two subgroups of 150 articles each. These are the 300 subtracted on the next line.
    add(ics, {"ICs", "Spannungsregler", "Linear", "Festspannung"}, 150);
    add(ics, {"ICs", "Spannungsregler", "Linear", "Einstellbar"}, 150);
    // Fixed groups are always added, so remaining goes negative for small inventories and the
    // random loop then adds nothing. For example, with articles = 1,000 the rows total 1,000 + 300
    // + 1 + 200 = 1,501.
    std::int64_t remaining = articles - InventoryGroups::kOpenGroupLeaves - 300;

    // A few articles belong to no group at all (every group column "-").
    const int ungrouped = int(std::max<std::int64_t>(1, articles / 1000));
    // The category is drawn only to supply article content. This draw also comes before every
    // later draw, so it shifts the whole sequence.
    add(std::size_t(random.below(int(cats.size()))), {}, ungrouped);
    remaining -= ungrouped;

    // The group that the list benchmark opens, spread over deepest groups below it.
    const std::size_t resistors = categoryOf("Widerstände");
    // For example, 100,000 articles give 20,000 rows below Widerstände/THT.
    std::int64_t listLeft = listGroupSize(articles);
    remaining -= listLeft;
    for (int i = 0; listLeft > 0; ++i) {
        // Sizes cycle through 1,000, 1,700 and 2,400, and the last group takes what is left. For
        // 20,000 rows, the groups for i = 0…10 hold 18,000 rows, and i = 11 gets the last 2,000,
        // for twelve groups in all.
        const int size = int(std::min<std::int64_t>(listLeft, 1000 + 700 * (i % 3)));
        // The path is level2[i % 9] with kLevel3[i / 9 % 12], so i = 0…8 are filed under
        // "Standard" and i = 9…11 under "Industrie". Paths stay distinct while i < 108.
        add(resistors,
            {"Widerstände", "THT", cats[resistors].level2[std::size_t(i) % 9],
             kLevel3[std::size_t(i) / 9 % kLevel3.size()]},
            size);
        listLeft -= size;
    }

    // Sizes log-uniform between a hundred and three thousand (fewer in small inventories).
    const double scale = std::clamp(double(articles) / 100000.0, 0.1, 1.0);
    const double low = 100.0 * scale;
    const double high = 3000.0 * scale;
    // The first round gives every category a group, the rest are drawn at random.
    for (std::size_t drawn = 0; remaining > 0; ++drawn) {
        // The first cats.size() draws take the categories in list order, and later draws choose
        // one at random. drawn also advances on draws that are skipped.
        const std::size_t category =
            drawn < cats.size() ? drawn : std::size_t(random.below(int(cats.size())));
        const Category& cat = cats[category];
        const double roll = random.unit();
        // Depth 1…5 with probabilities 5 %, 25 %, 40 %, 20 % and 10 %. For example, a roll of 0.5
        // gives depth 3.
        const int depth = roll < 0.05 ? 1 : roll < 0.30 ? 2 : roll < 0.70 ? 3 : roll < 0.90 ? 4 : 5;
        std::vector<std::string> path{cat.name};
        if (depth >= 2) {
            path.push_back(random.pick(cat.level1));
        }
        if (depth >= 3) {
            path.push_back(random.pick(cat.level2));
        }
        if (depth >= 4) {
            path.push_back(random.pick(kLevel3));
        }
        if (depth >= 5) {
            path.push_back(random.pick(kLevel4));
        }
        // The fixed groups keep their sizes.
        if (used.count(path) != 0 ||
            (path.size() >= 2 && path[0] == "Widerstände" && path[1] == "THT") ||
            (path.size() >= 3 && path[0] == "ICs" && path[1] == "Spannungsregler" &&
             path[2] == "Linear")) {
            continue;
        }
        // Log-uniform between low and high: low · exp(u · ln(high/low)). For example, u = 0.5 at
        // scale 1 gives 100 · √30 ≈ 547. The size is capped at remaining, so the random groups end
        // exactly when remaining reaches zero.
        const int size = int(std::min<std::int64_t>(
            remaining, std::int64_t(low * std::exp(random.unit() * std::log(high / low)))));
        add(category, std::move(path), std::max(size, 1));
        remaining -= groups.back().size;
    }
    return groups;
}

// Owns one prepared statement, and it is finalized exactly once because copying is deleted. A
// preparation error throws with SQLite's message. The connection must outlive the statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the bytes. Temporaries such as the "-" built for empty
    // group levels can therefore be destroyed right after the call.
    void text(int index, const std::string& value) {
        sqlite3_bind_text(statement_, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
    }
    void integer(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    void null(int index) { sqlite3_bind_null(statement_, index); }
    // Expects a statement that finishes in one step, such as an INSERT. sqlite3_reset keeps the
    // bindings, so each parameter must be bound again for every row, which the insert loop does.
    void run() {
        if (sqlite3_step(statement_) != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        sqlite3_reset(statement_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Runs every statement in sql, so a whole schema file can be passed. SQLite's error text is freed
// and then rethrown together with the failing SQL.
void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

// Appends count random digits (one call per digit, in order, so the sequence is fixed).
void appendDigits(std::string& out, Random& random, int count) {
    for (int i = 0; i < count; ++i) {
        // below(10) gives 0…9, which becomes the characters '0'…'9'.
        out.push_back(char('0' + random.below(10)));
    }
}

// Each field feeds one artikel column. order[1], order[2] and datenblatt stay empty when their
// chance fails and are written as empty text, not as NULL.
struct Article {
    std::string name;
    std::string beschreibung;
    std::string bauform;
    std::string lagerort;
    std::string order[3];
    std::string datenblatt;
    bool nullStock = false;
    int bestand = 0;
    int minimum = 0;
};

// The draws happen in a fixed order. Adding, removing or reordering a draw changes every later
// article for the same seed, which is what kInventoryVersion in the header tracks.
Article makeArticle(const Category& cat, Random& random) {
    Article a;
    a.name = random.pick(cat.bases);
    a.name += random.pick(cat.suffixes);
    a.beschreibung = random.pick(cat.descriptions);
    a.bauform = random.pick(cat.packages);
    // Every random draw in its own statement: the order of evaluation inside an expression is
    // not fixed, the sequence of numbers must be.
    a.lagerort = "Schrank ";
    // Gives locations such as "Schrank 7/Fach 23", with cabinets 1…12 and compartments 1…40.
    a.lagerort += std::to_string(1 + random.below(12));
    a.lagerort += "/Fach ";
    a.lagerort += std::to_string(1 + random.below(40));
    a.order[0] = "A";
    appendDigits(a.order[0], random, 6);
    // Seventy percent of articles get a second number shaped "B-" + 3 digits + "-" + 4 digits.
    // Thirty percent get a third number, "C" + 8 digits.
    if (random.chance(0.7)) {
        a.order[1] = "B-";
        appendDigits(a.order[1], random, 3);
        a.order[1] += '-';
        appendDigits(a.order[1], random, 4);
    }
    if (random.chance(0.3)) {
        a.order[2] = "C";
        appendDigits(a.order[2], random, 8);
    }
    if (random.chance(0.2)) {
        std::string sheet = a.name;
        // Spaces and slashes become '_', and every other byte is lowercased on its own. For
        // example, "LED 5mm rot" becomes "led_5mm_rot.pdf".
        std::transform(sheet.begin(), sheet.end(), sheet.begin(), [](char c) {
            return c == ' ' || c == '/' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
        });
        a.datenblatt = sheet + ".pdf";
    }
    // Half the articles have minimum 0, and the rest 5…50 in steps of 5.
    a.minimum = random.chance(0.5) ? 0 : 5 * (1 + random.below(10));
    // About one in twenty below its minimum.
    a.bestand = random.chance(0.05) && a.minimum > 0 ? random.below(a.minimum)
                                                     : a.minimum + random.below(500);
    // About two in a thousand rows get a NULL bestand.
    a.nullStock = random.chance(0.002);
    return a;
}

} // namespace

std::int64_t listGroupSize(std::int64_t articles) {
    // For example, 100,000 articles give min(20,000, 20,000) and 50,000 give 10,000.
    return std::min<std::int64_t>(20000, articles / 5);
}

void generateDatabase(const QString& path, const QString& schemaPath, std::int64_t articles,
                      std::uint64_t seed) {
    QFile schemaFile(schemaPath);
    if (!schemaFile.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("schema not readable: " + schemaPath.toStdString());
    }
    // The whole schema file is run as one script by exec() below.
    const std::string schema = schemaFile.readAll().toStdString();

    sqlite3* db = nullptr;
    // sqlite3_open_v2 can return a handle even when it fails. That handle is closed before the
    // error is thrown.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                        nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(message);
    }
    // Closes the connection on every exit, including exceptions. It is declared before insert, so
    // insert is destroyed first and its statement is finalized before sqlite3_close runs.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(db, sqlite3_close);
    exec(db, schema);

    // The indexes are built once after the rows, which is much faster than row by row.
    std::vector<std::string> indexes;
    {
        // "sql IS NOT NULL" leaves out the indexes SQLite creates by itself for constraints, which
        // cannot be dropped. The names and CREATE texts are collected first and dropped only after
        // the reading statement is finalized.
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS "
                           "NOT NULL",
                           -1, &raw, nullptr);
        std::vector<std::string> names;
        while (sqlite3_step(raw) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
            indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)));
        }
        sqlite3_finalize(raw);
        for (const std::string& name : names) {
            exec(db, "DROP INDEX \"" + name + "\"");
        }
    }

    // Turns off waiting for the disk during the run. A crash in the middle can leave the new file
    // damaged.
    exec(db, "PRAGMA synchronous = OFF");
    // All rows and index builds share this transaction. If something throws, COMMIT is never
    // reached and closing the connection discards the uncommitted rows.
    exec(db, "BEGIN");
    // The draws are consumed in a fixed order: first buildGroups, then the shuffle, then one
    // makeArticle per row. Changing any stage changes all the stages after it.
    Random random(seed);
    const std::vector<Group> groups = buildGroups(articles, random);
    // Rows arrive in the order a store grows: the groups interleaved, not one after the other.
    std::vector<std::uint32_t> order;
    order.reserve(std::size_t(articles));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        order.insert(order.end(), std::size_t(groups[g].size), std::uint32_t(g));
    }
    // A Fisher–Yates shuffle. For each i from n down to 2, position i−1 is swapped with a random
    // position in 0…i−1.
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[std::size_t(random.next() % i)]);
    }

    // Prepared once and reused for every row, with 17 parameters in column order.
    Statement insert(db, "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, "
                         "gruppe5, gruppe6, name, beschreibung, lagerort, bauform, bestand, "
                         "minimum, bestellnummer0, bestellnummer1, bestellnummer2, datenblatt) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const std::vector<Category>& cats = categories();
    for (const std::uint32_t g : order) {
        const Group& group = groups[g];
        const Article a = makeArticle(cats[group.category], random);
        // Seven group columns. Paths have at most five entries, so gruppe5 and gruppe6 are always
        // "-", and an ungrouped row gets "-" in all seven.
        for (int level = 0; level < 7; ++level) {
            const std::size_t l = std::size_t(level);
            insert.text(level + 1, l < group.path.size() ? group.path[l] : "-");
        }
        insert.text(8, a.name);
        insert.text(9, a.beschreibung);
        insert.text(10, a.lagerort);
        insert.text(11, a.bauform);
        if (a.nullStock) {
            insert.null(12);
        } else {
            insert.integer(12, a.bestand);
        }
        insert.integer(13, a.minimum);
        insert.text(14, a.order[0]);
        insert.text(15, a.order[1]);
        insert.text(16, a.order[2]);
        insert.text(17, a.datenblatt);
        insert.run();
    }
    // The indexes are recreated from their stored CREATE statements inside the same transaction.
    for (const std::string& index : indexes) {
        exec(db, index);
    }
    exec(db, "COMMIT");
}

// The order matches the fields that writeImportFiles joins for each data line.
QStringList importMapping() {
    return {QStringLiteral("name"),          QStringLiteral("beschreibung"),
            QStringLiteral("bauform"),       QStringLiteral("lagerort"),
            QStringLiteral("bestand"),       QStringLiteral("minimum"),
            QStringLiteral("bestellnummer0")};
}

void writeImportFiles(const QString& csvPath, const QString& shellCsvPath,
                      const QString& shellScriptPath, const QString& mainGroup, int dataLines,
                      std::uint64_t seed) {
    // A fresh generator from the seed, independent of any database generated with the same seed.
    Random random(seed);
    const std::vector<Category>& cats = categories();
    const std::string group = mainGroup.toStdString();
    std::string csv;
    std::string shell;
    std::string subgroup;
    std::size_t category = 0;
    // run counts the lines left in the current subgroup. It starts at 0, so the first line always
    // opens a subgroup, and each run lasts 200…799 lines.
    for (int line = 0, run = 0; line < dataLines; ++line, --run) {
        if (run <= 0) {
            category = std::size_t(random.below(int(cats.size())));
            subgroup = cats[category].name + " " + std::to_string(line / 500 + 1);
            // Seven semicolons give eight fields, the same count as a data line with its trailing
            // delimiter. Lines end in CRLF.
            csv += subgroup + ";;;;;;;\r\n";
            run = 200 + random.below(600);
        }
        const Article a = makeArticle(cats[category], random);
        // Fields are joined without quoting, so no value may contain ';'. bestand is always
        // written as a number here, because nullStock is not used.
        const std::string fields = a.name + ";" + a.beschreibung + ";" + a.bauform + ";" +
                                   a.lagerort + ";" + std::to_string(a.bestand) + ";" +
                                   std::to_string(a.minimum) + ";" + a.order[0];
        csv += fields + ";\r\n";
        // The shell line has nine columns (main group, subgroup, then the seven fields), ends in
        // LF and has no trailing delimiter. This matches the columns of the temporary view in the
        // script.
        shell += group + ";" + subgroup + ";" + fields + "\n";
    }
    // Truncates any existing file. It throws if the file cannot be opened or fewer bytes are
    // written than given.
    const auto write = [](const QString& path, const std::string& bytes) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
            throw std::runtime_error("cannot write " + path.toStdString());
        }
    };
    write(csvPath, csv);
    write(shellCsvPath, shell);
    // The shell's .import fills every column of its target in order: a temporary view with the
    // file's columns whose trigger inserts each row into artikel, as the program does.
    const std::string script =
        ".bail on\n"
        "CREATE TEMP VIEW import_rows AS SELECT gruppe0, gruppe1, name, beschreibung, bauform, "
        "lagerort, bestand, minimum, bestellnummer0 FROM main.artikel;\n"
        "CREATE TEMP TRIGGER import_row INSTEAD OF INSERT ON import_rows BEGIN "
        "INSERT INTO artikel (gruppe0, gruppe1, name, beschreibung, bauform, lagerort, "
        "bestand, minimum, bestellnummer0) VALUES (NEW.gruppe0, NEW.gruppe1, NEW.name, "
        "NEW.beschreibung, NEW.bauform, NEW.lagerort, NEW.bestand, NEW.minimum, "
        "NEW.bestellnummer0); END;\n"
        ".mode csv\n"
        ".separator ;\n"
        ".import '" +
        shellCsvPath.toStdString() + "' import_rows\n";
    // ".bail on" makes the shell stop at the first error. Inserting into the view fires the
    // trigger once per CSV line.
    write(shellScriptPath, script);
}
