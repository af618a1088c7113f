// SPDX-License-Identifier: MIT
#include "cli/CliOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "export/ExportReport.h"
#include "export/OrbitalPosition.h"
#include "version/Version.h"

namespace veltra::cli {
namespace {

using Choices = std::map<std::string, int>;

// Keys are lower case because the typed word is lowered before lookup; each value is what the
// option stores, so "ALL" given to --pol becomes 2.
const Choices kPol = {{"v", 0}, {"h", 1}, {"all", 2}};
const Choices kBand = {{"low", 0}, {"high", 1}, {"all", 2}};
const Choices kLnb = {{"universal", 0}, {"circular", 1}, {"c-band", 2}};
const Choices kDiseqc = {{"none", 0}, {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
const Choices kFormat = {{"ini", 0}, {"xml", 1}, {"ini-standard", 2}, {"xml-standard", 3}};

// Works on a copy; each byte goes through unsigned char because std::tolower is undefined for
// negative values other than EOF, which bytes above 127 would give on a signed char.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Word values are case-insensitive; the stored result is the combo index.
CLI::Option* AddChoice(CLI::App& app, const std::string& name, std::optional<int>& target,
               const Choices& choices, const std::string& help) {
    // IsMember with ignore_case refuses any word outside the map before the callback runs, so
    // choices.at never meets an unknown key; the callback holds target and choices by reference,
    // so both must outlive parsing, as the file-scope maps and the caller's CliOptions do.
    return app.add_option_function<std::string>(
           name, [&target, &choices](const std::string& value) { target = choices.at(Lowered(value)); },
           help)
        ->check(CLI::IsMember(choices, CLI::ignore_case));
}

CLI::Option* AddMegahertz(CLI::App& app, const std::string& name, std::optional<std::string>& target,
                          const std::string& help) {
    // The value stays text, but Range checks it as a number from 0 to 99999, so "-5" or "abc" is
    // refused at parse time.
    return app.add_option(name, target, help)->check(CLI::Range(0, 99999))->type_name("MHZ");
}

void AddOptions(CLI::App& app, CliOptions& o) {
    // default_str only sets the text that help shows and stores no value, so every optional member
    // stays empty when its option is left out; the footer's promise and the two fill-in steps
    // after parsing rely on that.
    app.add_flag("--list-devices", o.listDevices, "List the tuner devices (index, TAB, name) and exit");
    app.add_option("--device", o.device, "Device index in list order")
        ->default_str("0")
        ->check(CLI::Validator(
            [](const std::string& value) {
                // Refuses any value that starts with '-', such as "-1", with this message; a
                // non-empty return is CLI11's failure and an empty one a pass.
                return value.rfind('-', 0) == 0 ? "a device index is 0 or more (see --list-devices)" : "";
            },
            "INDEX"));
    AddMegahertz(app, "--lower", o.lower, "Lower edge of the downlink range")->default_str("10700");
    AddMegahertz(app, "--upper", o.upper, "Upper edge of the downlink range")->default_str("12750");
    AddChoice(app, "--pol", o.pol, kPol, "Polarisation: V, H or ALL")->default_str("V");
    AddChoice(app, "--band", o.band, kBand, "Band half (22 kHz tone): LOW, HIGH or ALL")->default_str("LOW");
    AddChoice(app, "--lnb", o.lnbType, kLnb, "LNB type: universal, circular or c-band")->default_str("universal");
    AddMegahertz(app, "--lof1", o.lof1, "First local oscillator (the LNB type's own)")->default_str("9750");
    AddMegahertz(app, "--lof2", o.lof2, "Second local oscillator (universal LNB)")->default_str("10600");
    AddMegahertz(app, "--switch", o.lofSwitch, "Switch frequency between the band halves")->default_str("11700");
    AddChoice(app, "--diseqc", o.diseqc, kDiseqc, "Committed switch input: none, A, B, C or D")->default_str("none");
    app.add_option("--sat-name", o.satName,
                   "Satellite name for the export (with --position alone: the position's name, e.g. 19.2E)")
        ->default_str("Veltra-VidorUviv (105W)");
    app.add_option("--position", o.position, "Orbital position text for the export")->default_str("1050");
    AddChoice(app, "--format", o.format, kFormat,
              "Export format: ini, xml, ini-standard or xml-standard (the two read by receivers and PC programs); "
              "left out, an --output ending in .xml gives xml-standard and one ending in .ini gives ini")
        ->default_str("ini");
    app.add_option("--output", o.output, "Export to this file after the scan (default: no export)");
    app.add_option("--map", o.map, "Write a carrier map (SVG) to this file after the scan (default: no map)");
    app.add_option("--config", o.config, "Read the settings from this config.ini and save them to it (default: none; the window's settings are neither read nor changed)");
    auto* satellites = app.add_option("--sim-satellites", o.simSatellites,
                                      "What the simulated dish receives: a satellites.xml or an .ini list (default: the built-in satellite)")
                           ->check(CLI::ExistingFile);
    // needs makes --sim-position without --sim-satellites a parse error.
    app.add_option("--sim-position", o.simPosition, "Which sat of a satellites.xml, by position (default: the first)")
        ->needs(satellites);
    app.add_flag("--sim-exact", o.simExact, "The simulated tuner measures without error");
    app.add_option("--sim-sweep-seconds", o.simSweepSeconds,
                   "Seconds the simulated driver needs for a full 950 to 2150 MHz pass")
        ->check(CLI::Range(0.0, 3600.0))
        ->default_str("6");
    app.add_option("--sim-fail-poll", o.simFailPoll,
                   "The simulated driver refuses its Nth poll (to see how failures are handled; default: none)")
        ->check(CLI::Validator(
            [](const std::string& value) {
                char* end = nullptr;
                const long long number = std::strtoll(value.c_str(), &end, 10);
                // Only text that parses as a whole integer is judged: "0" gives the error, "3"
                // passes, and "x", where strtoll reads nothing, gets no verdict here.
                return end != value.c_str() && *end == '\0' && number < 1 ? "must be 1 or more" : "";
            },
            "N"));
    app.add_flag("--virtual-time", o.virtualTime,
                 "Run in simulated time: no real waiting (for demonstrations and tests)");
    app.add_flag("-q,--quiet", o.quiet, "Print no carrier rows");
}

// An output named like a satellites list or an ini list asks for that format: written in
// another, the file would not be what its name says.
void FormatFromExtension(CliOptions& o) {
    // An explicit --format wins, and without --output there is nothing to go by; the name is
    // lowered, so "Scan.XML" gives xml-standard (3), while any other ending leaves the format
    // empty.
    if (o.format || !o.output) return;
    const std::string name = Lowered(*o.output);
    if (name.ends_with(".xml")) o.format = kFormat.at("xml-standard");
    if (name.ends_with(".ini")) o.format = kFormat.at("ini");
}

// A new position without a name of its own: the name of the last satellite (or the default's
// "(105W)") would tell a receiver the wrong place.
void NameFromPosition(CliOptions& o) {
    if (o.satName || !o.position) return;
    // Only a position that ParseOrbitalPosition can read gets a name; otherwise satName stays
    // empty.
    if (const auto tenths = ParseOrbitalPosition(*o.position)) o.satName = PositionLabel(*tenths);
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CLI::App app{"Blind-scans a satellite with a DVB-S/S2 tuner and exports the carriers.",
                 "veltra-scan"};
    app.set_version_flag("--version", "veltra-scan " + GetVersionString());
    app.footer("Defaults (after \"=\") are those of a first start. Without --config the window's settings are\n"
               "not used, so an option left out takes its default; with --config it keeps what that file holds.");
    CliOptions options;
    AddOptions(app, options);
    // CLI11's vector overload of parse takes the arguments in reverse order, last one first, so
    // the list is turned round before it is handed over.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // Help and version arrive as exceptions too; each ends with status 0 and text to print, a
        // parse error ends with status 2 and its message, and only a clean parse returns options.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help(), ""};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, 0, e.what() + std::string("\n"), ""};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, 2, "", std::string(e.what())};
    }
    // Both steps fill only what the command line left empty, and they run after parsing so that
    // they see the user's own choices.
    FormatFromExtension(options);
    NameFromPosition(options);
    return {options, 0, "", ""};
}

}  // namespace veltra::cli
