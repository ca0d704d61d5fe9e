#!/usr/bin/env python3
"""Checks the localization table in assets/localization.

For every language file: valid UTF-8, valid JSON, the expected shape, the same text and picture keys as
English, no empty text, the same {n} placeholders as English, the same number of dialog steps ("^"),
the same leading/trailing spaces as English, and no text left in English (apart from the proper names
and tokens allowed below). Also checks that story.json only names keys that exist, that every dialog's
whole text is its step keys joined by "^", and that the manifest lists every language.

Usage: tools/l10n_check.py [folder]   (default: assets/localization next to this script's parent)
Exit status 0 when everything passes, 1 otherwise. Standard library only.
"""
import json
import os
import re
import sys

LANGUAGES = ["en", "de", "fr", "es-ES", "es", "it", "pt", "pt-BR", "tr", "ru", "pl"]
REFERENCE = "en"

# Keys the game's code looks up by these exact names.
REQUIRED_TEXT_KEYS = [
    "MenuPlayButton", "MenuLevelSurfaceLabel",
    "HangarPrice", "HangarMaxLevelTip", "HangarMaxLevelButton",
    "ResultDistance", "ResultLevelCompleted", "ResultOutOfFuel", "ResultUpsideDown",
    "Level_07_PostDialog",
]
REQUIRED_PICTURE_KEYS = ["LanguageIcon"]

# Texts that may read the same as English: proper names and words the languages share.
# key -> languages in which it may equal English (None: every language).
SAME_AS_ENGLISH_ALLOWED = {
    "credits.title": None,                       # the game's name
    "speaker.robot": None,                       # the robot's name
    "common.ok": None,                           # "OK" is used as is
    "HangarMaxLevelButton": None,                # "MAX"
    "hud.turbo": None,                           # "TURBO"
    "upgrade.turbo.title": None,                 # "Turbo"
    "upgrade.turbo.step_2": None,                # "Turbo"
    "upgrade.turbo.step_3": {"fr", "it", "pt", "pt-BR"},  # "Super turbo"
    "upgrade.motor.title": {"de", "es-ES", "es", "pt", "pt-BR", "tr"},  # "Motor"
    "common.no": {"es-ES", "es", "it"},          # "No"
    "hud.gas": {"de"},                           # "GAS" is the German pedal word too
    "hud.pause": {"de", "fr"},                   # "Pause"
    "menu.privacy": {"it"},                      # Italian apps say "Privacy"
    "upgrade.transmission.title": {"fr"},        # "Transmission"
    "upgrade.suspension.title": {"fr"},          # "Suspension"
    "ResultDistance": {"fr"},                    # "Distance"
    "control.turbo": None,                       # "Turbo", as on the pedal
    "control.gas": {"de", "tr", "pl"},           # "Gas"
    "control.pause": {"de", "fr"},               # "Pause"
}

PLACEHOLDER = re.compile(r"\{(\d+)\}")
STEP_SEPARATOR = "^"


def default_folder():
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "localization")


class Report:
    def __init__(self):
        self.errors = []

    def error(self, where, message):
        self.errors.append(f"{where}: {message}")


def load_json(path, report):
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        report.error(os.path.basename(path), f"cannot be read ({e.strerror})")
        return None
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        report.error(os.path.basename(path), f"is not UTF-8 (byte {e.start})")
        return None
    if text.startswith("\ufeff"):
        report.error(os.path.basename(path), "starts with a byte order mark")
        text = text[1:]
    try:
        return json.loads(text)
    except json.JSONDecodeError as e:
        report.error(os.path.basename(path), f"is not JSON (line {e.lineno}, column {e.colno}: {e.msg})")
        return None


def check_shape(code, data, report):
    where = f"{code}.json"
    if not isinstance(data, dict):
        report.error(where, "is not a JSON object")
        return False
    ok = True
    if data.get("language") != code:
        report.error(where, f'"language" is {data.get("language")!r}, expected {code!r}')
        ok = False
    if not isinstance(data.get("name"), str) or not data["name"].strip():
        report.error(where, '"name" (the language\'s own name) is missing or empty')
        ok = False
    for section in ("texts", "pictures"):
        table = data.get(section)
        if not isinstance(table, dict):
            report.error(where, f'"{section}" is missing or not an object')
            ok = False
            continue
        for key, value in table.items():
            if not isinstance(value, str):
                report.error(where, f'{section} "{key}" is not a string')
                ok = False
    if isinstance(data.get("pictures"), dict):
        icon = data["pictures"].get("LanguageIcon")
        if icon is not None and icon != f"art/flags/{code}.svg":
            report.error(where, f'picture "LanguageIcon" is {icon!r}, expected "art/flags/{code}.svg"')
    return ok


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


def stray_braces(text):
    return PLACEHOLDER.sub("", text).count("{") + PLACEHOLDER.sub("", text).count("}")


def edge_spaces(text):
    return (text[:1].isspace(), text[-1:].isspace())


def check_language(code, data, ref, report):
    where = f"{code}.json"
    texts, ref_texts = data["texts"], ref["texts"]
    for section in ("texts", "pictures"):
        have, want = set(data[section]), set(ref[section])
        for key in sorted(want - have):
            report.error(where, f'{section} lacks "{key}"')
        for key in sorted(have - want):
            report.error(where, f'{section} has "{key}", which {REFERENCE}.json lacks')
    for key, text in texts.items():
        if not text.strip():
            report.error(where, f'text "{key}" is empty')
            continue
        if stray_braces(text):
            report.error(where, f'text "{key}" has a brace that is not a {{n}} placeholder')
        if key not in ref_texts:
            continue
        english = ref_texts[key]
        if placeholders(text) != placeholders(english):
            report.error(where, f'text "{key}" has placeholders {placeholders(text)}, English has {placeholders(english)}')
        if text.count(STEP_SEPARATOR) != english.count(STEP_SEPARATOR):
            report.error(where, f'text "{key}" has {text.count(STEP_SEPARATOR) + 1} dialog steps, '
                                f'English has {english.count(STEP_SEPARATOR) + 1}')
        if edge_spaces(text) != edge_spaces(english):
            report.error(where, f'text "{key}" differs from English in leading/trailing space')
        if code != REFERENCE and text == english:
            allowed = SAME_AS_ENGLISH_ALLOWED.get(key, set())
            if allowed is not None and code not in allowed:
                report.error(where, f'text "{key}" is still English: {text!r}')
    for key, path in data["pictures"].items():
        if not path.strip():
            report.error(where, f'picture "{key}" is empty')


def story_keys(node):
    """Every value of a field whose name ends in "key" (or of a list under "..._keys")."""
    if isinstance(node, dict):
        for name, value in node.items():
            if name.endswith("_key") or name == "key":
                if isinstance(value, str):
                    yield value
            elif name.endswith("_keys") and isinstance(value, list):
                yield from (v for v in value if isinstance(v, str))
            else:
                yield from story_keys(value)
    elif isinstance(node, list):
        for item in node:
            yield from story_keys(item)


def check_story(folder, languages, report):
    path = os.path.join(folder, "story.json")
    story = load_json(path, report)
    if story is None:
        return
    ref_texts = languages[REFERENCE]["texts"]
    for key in sorted(set(story_keys(story))):
        if key and key not in ref_texts:
            report.error("story.json", f'names "{key}", which no language has')
    for dialog in story.get("dialogs", []):
        text_key = dialog.get("text_key", "")
        steps = [s.get("key", "") for s in dialog.get("steps", [])]
        for code, data in languages.items():
            texts = data["texts"]
            if text_key not in texts or any(s not in texts for s in steps):
                continue  # reported above as a missing key
            joined = STEP_SEPARATOR.join(texts[s] for s in steps)
            if texts[text_key] != joined:
                report.error(f"{code}.json", f'dialog "{text_key}" is not its step keys joined by "^"')
        for step in dialog.get("steps", []):
            portrait = step.get("portrait", "")
            if not portrait.startswith("art/ui/portrait_") or not portrait.endswith(".svg"):
                report.error("story.json", f'step "{step.get("key")}" has portrait {portrait!r}')
        if dialog.get("seen_mark") != dialog.get("id", "") + "Dialog":
            report.error("story.json", f'dialog "{text_key}" seen mark is not its id followed by "Dialog"')
    # "^" belongs only in the whole texts of dialogs.
    dialog_keys = {d.get("text_key") for d in story.get("dialogs", [])}
    for key, text in ref_texts.items():
        if STEP_SEPARATOR in text and key not in dialog_keys:
            report.error(f"{REFERENCE}.json", f'text "{key}" contains "^" but is not a dialog')
    for dialog_key in dialog_keys:
        if dialog_key in ref_texts and not ref_texts[dialog_key].strip():
            report.error(f"{REFERENCE}.json", f'dialog "{dialog_key}" is empty')


def check_manifest(folder, report):
    path = os.path.join(folder, "languages.json")
    if not os.path.exists(path):
        report.error("languages.json", "is missing; the game finds the languages through it")
        return
    manifest = load_json(path, report)
    if manifest is None:
        return
    if manifest.get("languages") != LANGUAGES:
        report.error("languages.json", f'lists {manifest.get("languages")}, expected {LANGUAGES}')
    if manifest.get("default") != REFERENCE:
        report.error("languages.json", f'default is {manifest.get("default")!r}, expected {REFERENCE!r}')


def main(argv):
    folder = argv[1] if len(argv) > 1 else default_folder()
    report = Report()
    languages = {}
    for code in LANGUAGES:
        data = load_json(os.path.join(folder, f"{code}.json"), report)
        if data is not None and check_shape(code, data, report):
            languages[code] = data
    if REFERENCE not in languages:
        report.error(f"{REFERENCE}.json", "is needed as the reference and could not be used")
    else:
        ref = languages[REFERENCE]
        for key in REQUIRED_TEXT_KEYS:
            if key not in ref["texts"]:
                report.error(f"{REFERENCE}.json", f'lacks the text "{key}" that the game looks up')
        for key in REQUIRED_PICTURE_KEYS:
            if key not in ref["pictures"]:
                report.error(f"{REFERENCE}.json", f'lacks the picture "{key}"')
        for code, data in languages.items():
            check_language(code, data, ref, report)
        check_story(folder, languages, report)
    check_manifest(folder, report)

    if report.errors:
        for line in report.errors:
            print(line)
        print(f"l10n check: {len(report.errors)} problem(s)")
        return 1
    keys = len(languages[REFERENCE]["texts"])
    print(f"l10n check: {len(languages)} languages, {keys} text keys each, all good")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
