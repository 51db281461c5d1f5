// The command line, read with CLI11: the global options, every subcommand and its options, and
// the help texts. The only file that includes CLI11, which is costly to compile.
#include "cli/CommandLine.h"

#include "cli/ComparatorLimits.h"
#include "cli/DemoMeters.h"

#include <CLI/CLI.hpp>

#include <array>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <type_traits>

namespace voltaryn::cli {
namespace {

constexpr const char* Description =
    "voltaryn-cli: the battery analyser meter from scripts. It reads, records, downloads and sets the meter "
    "without a window; records go to the standard output, errors to the error output, one line each.";

const std::map<std::string, Format> Formats{
    {"text", Format::Text}, {"tsv", Format::Tsv}, {"csv", Format::Csv}, {"json", Format::Json}};

// "2024-03-15T10:00:00" as a moment in the local time zone.
std::optional<std::chrono::system_clock::time_point> LocalMoment(const std::string& text)
{
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%dT%H:%M:%S");
    if (in.fail() || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == -1)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

void AddGlobalOptions(CLI::App& app, GlobalOptions& options)
{
    app.set_version_flag("--version", std::string("voltaryn-cli ") + VOLTARYN_VERSION);
    app.add_flag("--demo", options.demo, "Talk to the built-in simulated meter instead of a real one");
    app.add_option("--device", options.device,
                   "The meter's hidraw path, as `devices` lists it (default: the first meter found)")
        ->option_text("PATH");
    app.add_option_function<std::string>(
           "--format", [&options](const std::string& name) { options.format = Formats.at(name); },
           "Output format: text (the default), tsv, csv or json (JSON Lines)")
        ->transform(CLI::IsMember(Formats, CLI::ignore_case).description(""))
        ->option_text("FORMAT");

    const std::string demo = "Demo";
    DemoOptions& knobs = options.demoOptions;
    app.add_option_function<std::uint64_t>(
           "--demo-cells",
           [&options](std::uint64_t seed) {
               options.demo = true;
               options.demoOptions.cellSeed = seed;
           },
           "Like --demo, with a stream of cells on the simulated meter's probes, the same for the same SEED "
           "(default 1)")
        ->expected(0, 1)
        ->check([](const std::string& text) {
            return text.find_first_not_of("0123456789") == std::string::npos ? std::string()
                                                                             : "SEED is a whole number: " + text;
        })
        ->default_str("1")
        ->option_text("[SEED]")
        ->group(demo);
    const std::array<const CLI::Option*, 3> needDemo = {
        app.add_option("--demo-meters", knobs.meters, "With --demo: the number of simulated meters (1 to 8)")
            ->check(CLI::Range(1, 8))
            ->option_text("N")
            ->group(demo),
        app.add_option("--demo-fault", knobs.faults, std::string("With --demo: a fault to inject: ") + DemoFaultsHelp)
            ->check([](const std::string& text) { return DemoFaultError(text).value_or(""); })
            ->option_text("FAULT")
            ->group(demo),
        app.add_option_function<std::string>(
               "--demo-time", [&knobs](const std::string& text) { knobs.simulatedStart = LocalMoment(text); },
               "With --demo: a simulated clock from this local time (YYYY-MM-DDThh:mm:ss) on, on which waits take "
               "no real time")
            ->check([](const std::string& text) {
                return LocalMoment(text) ? std::string() : "not a time of the form YYYY-MM-DDThh:mm:ss: " + text;
            })
            ->option_text("TIME")
            ->group(demo),
    };
    // The demo's knobs need the simulated meter, which --demo-cells brings as well as --demo, so
    // they are checked once the whole command line is read.
    app.final_callback([&options, needDemo] {
        for (const CLI::Option* knob : needDemo)
            if (knob->count() > 0 && !options.demo)
                throw CLI::RequiresError(knob->get_name(), "--demo");
    });
}

// Adds the subcommand `name` to `parent`; when the command line names it, `command` becomes
// `run` called with the options that `bind` adds to it.
template <typename Options>
void AddCommand(CLI::App& parent, Command& command, const std::string& name, const std::string& description,
                void (*run)(CommandContext&, const Options&),
                const std::type_identity_t<std::function<void(CLI::App&, Options&)>>& bind = {})
{
    CLI::App* sub = parent.add_subcommand(name, description);
    auto options = std::make_shared<Options>();
    if (bind)
        bind(*sub, *options);
    sub->callback(
        [&command, options, run] { command = [options, run](CommandContext& context) { run(context, *options); }; });
}

// A subcommand that gathers others: `sd list`, `clock get`, ...
CLI::App& AddGroup(CLI::App& app, const std::string& name, const std::string& description)
{
    return *app.add_subcommand(name, description)->require_subcommand(1);
}

void AddOut(CLI::App& sub, std::string& out, const std::string& list)
{
    sub.add_option("--out", out,
                   "Save into this data file, as the " + list + " saves it, instead of writing the output")
        ->option_text("FILE");
}

void AddYes(CLI::App& sub, bool& yes, const std::string& what)
{
    sub.add_flag("--yes", yes, "Confirm: " + what)->required();
}

// A comparator limit option whose text is checked as the command line is read.
template <typename Read>
void AddLimit(CLI::App& sub, const std::string& name, std::optional<std::string>& text, const std::string& help,
              Read read)
{
    sub.add_option(name, text, help)->check([read](const std::string& value) {
        const auto limit = read(value);
        return limit.index() == 0 ? std::string() : std::get<1>(limit);
    });
}

void AddMeterCommands(CLI::App& app, Command& command)
{
    AddCommand(app, command, "devices", "List the meters plugged in, with their hidraw paths", RunDevices);
    AddCommand(app, command, "info", "Show the meter's identification, range and connection", RunInfo);
    AddCommand<ReadOptions>(
        app, command, "read", "Read the meter's display: values with their units, range and lit indicators", RunRead,
        [](CLI::App& sub, ReadOptions& options) {
            sub.add_option("--count", options.count, "Readings to take; 0 reads until Ctrl-C (default 1)")
                ->check(CLI::NonNegativeNumber)
                ->option_text("N");
            sub.add_option("--interval", options.interval, "Seconds from one reading to the next (default 1)")
                ->check(CLI::Range(0.0, 86400.0))
                ->option_text("SECONDS");
        });
    AddCommand<RecordOptions>(
        app, command, "record",
        "Record the displayed readings into a data file, as the window's recording does (Ctrl-C ends it)", RunRecord,
        [](CLI::App& sub, RecordOptions& options) {
            sub.add_option("FILE", options.file, "The data file to write (an existing one is replaced)")->required();
            sub.add_option("--interval", options.interval, "Seconds from one record to the next, 1 to 86400 (default 2)")
                ->check(CLI::Range(1, 86400))
                ->option_text("SECONDS");
            sub.add_option("--max-records", options.maxRecords,
                           "Stop after this many records (default: until the file is full, at 36001)")
                ->check(CLI::Range(1, Recorder::MaxRecords))
                ->option_text("N");
        });
    std::string keys;
    for (const auto& [name, button] : KeyNames())
        keys += (keys.empty() ? "" : ", ") + name;
    AddCommand<KeyOptions>(app, command, "key", "Press one of the meter's keys", RunKey,
                           [keys](CLI::App& sub, KeyOptions& options) {
                               sub.add_option("NAME", options.name, "The key: " + keys)
                                   ->required()
                                   ->transform(CLI::IsMember(KeyNames(), CLI::ignore_case).description(""));
                           });
}

void AddMemoryCommands(CLI::App& app, Command& command)
{
    AddCommand<ListOptions>(app, command, "memory", "Download the meter's manual records", RunMemory,
                            [](CLI::App& sub, ListOptions& options) { AddOut(sub, options.out, "manual list"); });
    CLI::App& sd = AddGroup(app, "sd", "The recordings on the meter's SD card: list, get N, delete N|all");
    AddCommand(sd, command, "list", "List the card's files", RunSdList);
    AddCommand<SdFileOptions>(sd, command, "get", "Download one file of the card", RunSdGet,
                              [](CLI::App& sub, SdFileOptions& options) {
                                  sub.add_option("N", options.file, "The file's number, as sd list shows it")
                                      ->required()
                                      ->check(CLI::Range(0, 255));
                                  AddOut(sub, options.out, "data list");
                              });
    AddCommand<SdDeleteOptions>(sd, command, "delete", "Delete one file of the card, or all", RunSdDelete,
                                [](CLI::App& sub, SdDeleteOptions& options) {
                                    sub.add_option("N", options.which, "The file's number, or all")
                                        ->required()
                                        ->check(CLI::IsMember({"all"}) | CLI::Range(0, 255));
                                    AddYes(sub, options.yes, "the files are gone for good");
                                });
    AddCommand<EraseOptions>(app, command, "erase", "Erase the records in the meter's memory", RunErase,
                             [](CLI::App& sub, EraseOptions& options) {
                                 AddYes(sub, options.yes, "the records are gone for good");
                             });
}

void AddSettingCommands(CLI::App& app, Command& command)
{
    CLI::App& clock = AddGroup(app, "clock", "The meter's clock: get, sync");
    AddCommand(clock, command, "get", "Show the meter's date and time, and how far it is from the PC's", RunClockGet);
    AddCommand(clock, command, "sync", "Set the meter's clock to the PC's", RunClockSync);

    CLI::App& interval = AddGroup(app, "interval", "The meter's own sampling interval: get, set SECONDS");
    AddCommand(interval, command, "get", "Show the interval in seconds", RunIntervalGet);
    AddCommand<IntervalOptions>(interval, command, "set", "Set the interval", RunIntervalSet,
                                [](CLI::App& sub, IntervalOptions& options) {
                                    sub.add_option("SECONDS", options.seconds, "1 to 255")
                                        ->required()
                                        ->check(CLI::Range(1, 255));
                                });

    CLI::App& average = AddGroup(app, "average", "The meter's averaging of readings: get, set OFF|4|8|16");
    AddCommand(average, command, "get", "Show the number of readings averaged, or OFF", RunAverageGet);
    AddCommand<AverageOptions>(average, command, "set", "Set the averaging", RunAverageSet,
                               [](CLI::App& sub, AverageOptions& options) {
                                   sub.add_option("N", options.average, "OFF, 4, 8 or 16")
                                       ->required()
                                       ->transform(CLI::IsMember({"OFF", "4", "8", "16"}, CLI::ignore_case));
                               });
}

void AddComparatorCommands(CLI::App& app, Command& command)
{
    CLI::App& comparator = AddGroup(app, "comparator", "The meter's comparator table of entries 1 to 99: get [N], set N");
    AddCommand<ComparatorGetOptions>(comparator, command, "get", "Show one entry, or all 99", RunComparatorGet,
                                     [](CLI::App& sub, ComparatorGetOptions& options) {
                                         sub.add_option("N", options.entry, "The entry (default: all)")
                                             ->check(CLI::Range(1, 99));
                                     });
    AddCommand<ComparatorSetOptions>(
        comparator, command, "set", "Change limits of one entry; those not given stay", RunComparatorSet,
        [](CLI::App& sub, ComparatorSetOptions& options) {
            sub.add_option("N", options.entry, "The entry")->required()->check(CLI::Range(1, 99));
            const std::string ohm =
                "value/range, e.g. 1.234/4mOhm (ranges 4mOhm, 40mOhm, 400mOhm, 4Ohm, 40Ohm, 400Ohm)";
            const std::string volt = "volts, e.g. 1.234 or 12.50 (above 60.00 is taken as 60.00)";
            AddLimit(sub, "--ohm-high", options.ohmHigh, "High resistance limit: " + ohm, ReadOhmLimit);
            AddLimit(sub, "--ohm-low", options.ohmLow, "Low resistance limit: " + ohm, ReadOhmLimit);
            AddLimit(sub, "--volt-high", options.voltHigh, "High voltage limit: " + volt, ReadVoltLimit);
            AddLimit(sub, "--volt-low", options.voltLow, "Low voltage limit: " + volt, ReadVoltLimit);
        });
}

// --help and --version end the run as a success; anything else wrong on the command line is a
// usage error told in one line.
int UsageExit(const CLI::App& app, const CLI::ParseError& error)
{
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
        return app.exit(error);
    // A misspelt subcommand is left over, and only the want of a subcommand is reported.
    const std::vector<std::string> unknown = app.remaining();
    const bool misspelt = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && !unknown.empty();
    const std::string message = misspelt ? "unknown command \"" + unknown.front() + '"' : error.what();
    std::cerr << "voltaryn-cli: " << message << " (see voltaryn-cli --help)\n";
    return static_cast<int>(ExitCode::Usage);
}

void AddDatabase(CLI::App& sub, std::string& db)
{
    sub.add_option("--db", db,
                   "The cell database: postgresql://user:password@host:port/database (parts left out come from "
                   "the PG* variables), sqlite:///path/to/file.db or a path (default: the program's own)")
        ->option_text("URL");
}

void AddCellCommands(CLI::App& app, Command& command)
{
    AddCommand<SortOptions>(
        app, command, "sort",
        "Sort cells: place each cell on the probes; every settled reading is graded, stored and written "
        "(Ctrl-C ends it)",
        RunSort, [](CLI::App& sub, SortOptions& options) {
            sub.add_option("--batch", options.batch, "The batch the cells go into; a new one is created")
                ->required()
                ->option_text("NAME");
            sub.add_option("--grades", options.grades,
                           "The grades of a new batch, as a JSON file (default: Li-ion, A <= 25, B <= 40, "
                           "C <= 60 mOhm, from 2.5 V)")
                ->option_text("FILE");
            AddDatabase(sub, options.db);
            sub.add_option("--count", options.count, "Stop after this many cells (default: until Ctrl-C)")
                ->check(CLI::Range(1LL, 1000000LL))
                ->option_text("N");
            sub.add_option("--station", options.station, "This station's name (default: the host name)")
                ->option_text("NAME");
            sub.add_option("--operator", options.operatorName, "Who sorts (default: the login name)")
                ->option_text("NAME");
        });
    AddCommand<CellListOptions>(app, command, "cells", "List a batch's cells with their latest measurement",
                                RunCells, [](CLI::App& sub, CellListOptions& options) {
                                    sub.add_option("--batch", options.batch, "The batch")
                                        ->required()
                                        ->option_text("NAME");
                                    AddDatabase(sub, options.db);
                                });
    AddCommand<DatabaseOptions>(app, command, "batches", "List the batches with their cells per grade",
                                RunBatches,
                                [](CLI::App& sub, DatabaseOptions& options) { AddDatabase(sub, options.db); });
}

} // namespace

std::variant<Invocation, int> ReadCommandLine(int argc, const char* const* argv)
{
    CLI::App app(Description, "voltaryn-cli");
    app.fallthrough();  // the global options may follow the subcommand
    app.require_subcommand(1);
    app.footer(ExitCodesHelp);
    Invocation invocation;
    AddGlobalOptions(app, invocation.options);
    AddMeterCommands(app, invocation.command);
    AddMemoryCommands(app, invocation.command);
    AddSettingCommands(app, invocation.command);
    AddComparatorCommands(app, invocation.command);
    AddCellCommands(app, invocation.command);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return UsageExit(app, error);
    }
    return invocation;
}

} // namespace voltaryn::cli
