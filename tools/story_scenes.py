"""Writes the interface data of the popups and the story: the popup layers any scene includes
(assets/Objects/Popups/PopupLayer.json with the standard popups, TalkLayer.json with the talk and
message popups only, for level scenes, where the rate popup must not interrupt a run), the prologue
scene "StoryScreen" with its screen animations, and the end credits scene "EndGameCredits" (its roll
follows story.json's end_credits). Run from anywhere after changing a layout: python3 tools/story_scenes.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def rt(size, pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(size)}


def text(name, size, pos, fs, color, key=None, bold=False, align="MiddleCenter", id=None, amin=(0.5, 0.5),
         pivot=(0.5, 0.5), min_fs=None):
    comps = [rt(size, pos, amin, None, pivot),
             {"type": "Text", "text": "", "fontSize": fs, "bold": bold, "alignment": align, "color": color,
              "raycastTarget": False, "bestFit": True, "minFontSize": min_fs or max(12, fs * 55 // 100)}]
    if key:
        comps.append({"type": "UILocalizedText", "_key": key})
    o = {"name": name, "components": comps}
    if id:
        o["id"] = id
    return o


def image(name, size, pos, sprite, amin=(0.5, 0.5), pivot=(0.5, 0.5), **extra):
    img = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    img.update(extra)
    return {"name": name, "components": [rt(size, pos, amin, None, pivot), img]}


def button(name, id, size, pos, sprite, key, fs=34):
    return {"name": name, "id": id, "components": [rt(size, pos), {"type": "Image", "sprite": sprite},
                                                   {"type": "Button", "transition": "ColorTintAndScale"}],
            "children": [text("Label", (size[0] - 40, size[1] - 30), (0, 4), fs, "#ffffff", key, bold=True)]}


def save(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


# ------------------------------------------------------------------ popups
W, H = 800, 560
HEAD_Y = H / 2 - H * 52 / 420  # centre of the window panel's blue header band
BUTTON_Y = -H / 2 + 96


def window(name, id, comp, children):
    # The popup object itself is the panel; it rests at anchored position (0, 0).
    return {"name": name, "id": id, "active": False,
            "components": [rt((W, H)), {"type": "Image", "sprite": "art/ui/window_panel.svg"}, comp],
            "children": children}


def title(key=None, id=None):
    return text("Title", (W - 90, H * 70 / 420), (0, HEAD_Y), 40, "#ffffff", key, bold=True, id=id)


def message(key=None, id=None, h=230, y=10):
    return text("Message", (W - 130, h), (0, y), 32, "#2b3560", key, id=id)


def dim():
    return {"name": "Dim", "id": "dim", "active": False,
            "components": [stretch(), {"type": "Image", "sprite": "art/ui/dim.svg", "color": [0, 0, 0, 0],
                                       "raycastTarget": True}]}


def message_popup():
    return window("MessagePopup", "messagePopup",
                  {"type": "UIMessagePopupController", "_titleLabel": "#messageTitle",
                   "_messageLabel": "#messageText", "_closeButton": "#messageClose"},
                  [title(id="messageTitle"), message(id="messageText"),
                   button("OkButton", "messageClose", (300, 90), (0, BUTTON_Y), "art/ui/button_green.svg", "common.ok")])


def low_credits_popup():
    return window("LowCreditsPopup", "lowCreditsPopup",
                  {"type": "UILowCreditsPopupController", "_labelLocalizationKey": "popup.low_credits.message",
                   "_label": "#lowCreditsText", "_closeButton": "#lowCreditsClose"},
                  [title("popup.low_credits.title"),
                   image("Icon", (110, 110), (0, 95), "art/ui/icon_credit.svg", preserveAspect=True),
                   message(id="lowCreditsText", h=140, y=-40),
                   button("OkButton", "lowCreditsClose", (300, 90), (0, BUTTON_Y), "art/ui/button_green.svg", "common.ok")])


def rate_popup():
    stars = [image("Star%d" % i, (60, 60), (-140 + 70 * i, 0), "art/ui/icon_star.svg", preserveAspect=True)
             for i in range(5)]
    return window("RatePopup", "ratePopup",
                  {"type": "UIRatePopupController",
                   "_urlAndroid": "https://play.google.com/store/apps/details?id=com.voltrover.game",
                   "_urliOS": "https://apps.apple.com/app/volt-rover",
                   "_rateButton": "#rateRate", "_neverButton": "#rateNever", "_laterButton": "#rateLater"},
                  [title("popup.rate.title"),
                   {"name": "Stars", "components": [rt((360, 64), (0, 105))], "children": stars},
                   message("popup.rate.message", h=120, y=0),
                   button("RateButton", "rateRate", (236, 86), (-250, BUTTON_Y), "art/ui/button_green.svg", "popup.rate.rate", 30),
                   button("LaterButton", "rateLater", (236, 86), (0, BUTTON_Y), "art/ui/button_blue.svg", "popup.rate.later", 30),
                   button("NeverButton", "rateNever", (236, 86), (250, BUTTON_Y), "art/ui/button_gray.svg", "popup.rate.never", 30)])


def new_game_popup():
    return window("NewGamePopup", "newGamePopup",
                  {"type": "UINewGamePopupController", "_yesButton": "#newGameYes", "_noButton": "#newGameNo"},
                  [title("popup.new_game.title"), message("popup.new_game.message"),
                   button("YesButton", "newGameYes", (280, 90), (-170, BUTTON_Y), "art/ui/button_red.svg", "common.yes"),
                   button("NoButton", "newGameNo", (280, 90), (170, BUTTON_Y), "art/ui/button_green.svg", "common.no")])


SPEAKERS = [{"NameKey": "speaker.captain", "Picture": "art/ui/portrait_captain.svg"},
            {"NameKey": "speaker.engineer", "Picture": "art/ui/portrait_engineer.svg"},
            {"NameKey": "speaker.robot", "Picture": "art/ui/portrait_robot.svg"}]


def talk_popup():
    # The whole screen takes the tap that types the rest of a step or moves on; the panel sits low.
    pw, ph = 1180, 300
    panel = {"name": "Panel", "components": [rt((pw, ph), (0, 20), (0.5, 0), None, (0.5, 0)),
                                             {"type": "Image", "sprite": "art/ui/talk_panel.svg", "raycastTarget": False}],
             "children": [
                 {"name": "PortraitFrame", "components": [rt((220, 220), (146, -20), (0, 0.5)),
                                                          {"type": "Image", "sprite": "art/ui/button_round.svg",
                                                           "raycastTarget": False}],
                  "children": [{"name": "Portrait", "id": "talkPortrait",
                                "components": [rt((188, 188)), {"type": "Image", "sprite": "art/ui/portrait_engineer.svg",
                                                                "preserveAspect": True, "raycastTarget": False}]}]},
                 text("Speaker", (pw - 330, 54), (290, -8), 34, "#ffffff", bold=True, align="MiddleLeft",
                      id="talkSpeaker", amin=(0, 1), pivot=(0, 1)),
                 text("Text", (pw - 320, 168), (290, -90), 32, "#2b3560", align="UpperLeft", id="talkText",
                      amin=(0, 1), pivot=(0, 1)),
                 text("Next", (260, 40), (-44, 18), 28, "#3a4f8f", bold=True, align="MiddleRight", id="talkNext",
                      amin=(1, 0), pivot=(1, 0)),
             ]}
    return {"name": "TalkPopup", "id": "talkPopup", "active": False,
            "components": [stretch(), {"type": "Image", "sprite": "art/ui/white.svg", "color": [1, 1, 1, 0],
                                       "raycastTarget": True},
                           {"type": "Button", "transition": "None"},
                           {"type": "UITalkDialogController", "_imageLabel": "#talkPortrait", "_textLabel": "#talkText",
                            "_speakerLabel": "#talkSpeaker", "_nextButton": "#talkPopup", "_nextLabel": "#talkNext",
                            "_speakers": SPEAKERS}],
            "children": [panel]}


def popup_layer(name, popups, comment):
    manager = {"type": "UIPopupManager", "_animationTime": 0.5, "_backgroundTilt": "#dim"}
    ids = {"TalkPopup": ("_talkPopup", "#talkPopup"), "LowCreditsPopup": ("_lowMoneyPopup", "#lowCreditsPopup"),
           "MessagePopup": ("_messagePopup", "#messagePopup"), "NewGamePopup": ("_newGamePopup", "#newGamePopup"),
           "RatePopup": ("_ratePopup", "#ratePopup")}
    for p in popups:
        field, ref = ids[p["name"]]
        manager[field] = ref
    root = {"name": "PopupLayer", "comment": comment,
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                            "sortingOrder": 100},
                           {"type": "TouchReceiver"}, manager],
            "children": [dim()] + popups}
    save("Objects/Popups/%s.json" % name, {"root": root})


# ------------------------------------------------------------------ story screens
STORY_ANIMATIONS = [
    # (scale keys, rotation keys) of the picture; each ends with the event that reports it done.
    ([(0, 1.0), (14, 1.1)], None),                                             # the ship drifts closer
    ([(0, 1.14), (0.6, 1.1), (14, 1.0)], [(0, 0), (0.15, 1.2), (0.3, -1.0), (0.45, 0.6), (0.6, 0)]),  # the crash
    ([(0, 1.0), (14, 1.08)], None),                                            # the hangar
    ([(0, 1.12), (14, 1.0)], None),                                            # the horde
]
STORY_LENGTH = 14


def story_animation(index):
    scale, rotation = STORY_ANIMATIONS[index]
    tracks = [{"path": "Picture", "property": "scale", "keys": [{"time": t, "value": v} for t, v in scale]}]
    if rotation:
        tracks.append({"path": "Picture", "property": "rotation", "keys": [{"time": t, "value": v} for t, v in rotation]})
    doc = {"states": [{"name": "Play", "duration": STORY_LENGTH, "tracks": tracks,
                       "events": [{"time": STORY_LENGTH, "function": "FinishAnimation"}]}]}
    save("Animations/StoryScreen%d.json" % (index + 1), doc)


def story_screen(index):
    n = index + 1
    return {"name": "Screen%d" % n, "id": "screen%d" % n, "active": False,
            "components": [stretch(),
                           {"type": "Animator", "controller": "Animations/StoryScreen%d" % n},
                           {"type": "StoryScreenItemController", "_localizationKey": "story.screen_%d" % n,
                            "_textLabel": "#wide%d" % n, "_textLabelNarrow": "#narrow%d" % n}],
            "children": [
                {"name": "Picture", "components": [rt((1280, 720)),
                                                   {"type": "Image", "sprite": "art/ui/story_%d.svg" % n,
                                                    "raycastTarget": False},
                                                   {"type": "UICoverPicture", "aspectRatio": 1920 / 1080}]},
                {"name": "Shade", "components": [rt((0, 330), (0, 0), (0, 0), (1, 0), (0.5, 0)),
                                                 {"type": "Image", "sprite": "art/ui/shade_band.svg",
                                                  "raycastTarget": False}]},
                # 16:9 and wider: four lines across the screen; 16:10 and squarer: up to six lines.
                text("TextWide", (1120, 176), (0, 30), 34, "#ffffff", align="UpperLeft", id="wide%d" % n,
                     amin=(0.5, 0), pivot=(0.5, 0)),
                text("TextNarrow", (1000, 250), (0, 34), 34, "#ffffff", align="UpperLeft", id="narrow%d" % n,
                     amin=(0.5, 0), pivot=(0.5, 0)),
            ]}


def story_scene():
    screens = [story_screen(i) for i in range(4)]
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "TouchReceiver"},
        {"type": "StoryScreenController", "_transitionTime": 1, "_background": "#curtain",
         "_screens": ["#screen%d" % (i + 1) for i in range(4)], "_skipButton": "#skip"}],
        "children": screens + [
            {"name": "Curtain", "id": "curtain", "active": False,
             "components": [stretch(), {"type": "Image", "sprite": "art/ui/white.svg", "color": [0, 0, 0, 1],
                                        "raycastTarget": False}]},
            {"name": "SkipButton", "id": "skip", "active": False,
             "components": [rt((210, 80), (-28, -28), (1, 1), None, (1, 1)),
                            {"type": "Image", "sprite": "art/ui/button_gray.svg"},
                            {"type": "Button", "transition": "ColorTintAndScale"}],
             "children": [text("Label", (170, 50), (0, 4), 30, "#ffffff", "common.skip", bold=True)]},
        ]}
    save("scenes/StoryScreen.json", {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
        canvas]})


# ------------------------------------------------------------------ end credits
def credits_scene():
    story = json.load(open(os.path.join(ROOT, "localization", "story.json"), encoding="utf-8"))
    rows, y = [], 0
    rows.append(image("Logo", (560, 289), (0, -y - 150), "art/title/logo.svg", amin=(0.5, 1), preserveAspect=True))
    y += 360
    for block in story["end_credits"]:
        head = block["heading_key"]
        big = head in ("credits.title", "credits.thanks_for_playing")
        rows.append(text("Heading", (1000, 64), (0, -y), 48 if big else 38, "#ffd36b", head, bold=True,
                         amin=(0.5, 1), pivot=(0.5, 1)))
        y += 72
        for line in block["line_keys"]:
            rows.append(text("Line", (1000, 52), (0, -y), 32, "#ffffff", line, amin=(0.5, 1), pivot=(0.5, 1)))
            y += 56
        y += 56
    roll = {"name": "Roll", "id": "roll", "components": [rt((1100, y), (0, 0), (0.5, 0), None, (0.5, 1))],
            "children": rows}
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "TouchReceiver"},
        {"type": "EndGameCreditsController", "_roll": "#roll", "_homeButton": "#home",
         "_music": "sounds/music_credits.wav", "_speed": 56, "_endPause": 2, "_nextScene": "MainMenu"}],
        "children": [
            {"name": "Background", "components": [rt((1280, 720)),
                                                  {"type": "Image", "sprite": "art/ui/story_4.svg", "raycastTarget": False},
                                                  {"type": "UICoverPicture", "aspectRatio": 1920 / 1080}]},
            {"name": "Shade", "components": [stretch(), {"type": "Image", "sprite": "art/ui/dim.svg",
                                                         "color": [0.03, 0.02, 0.1, 0.72], "raycastTarget": False}]},
            roll,
            {"name": "HomeButton", "id": "home",
             "components": [rt((104, 104), (-28, 28), (1, 0), None, (1, 0)),
                            {"type": "Image", "sprite": "art/ui/button_round.svg"},
                            {"type": "Button", "transition": "ColorTintAndScale"}],
             "children": [image("Icon", (56, 56), (0, 2), "art/ui/icon_home.svg", preserveAspect=True)]},
        ]}
    save("scenes/EndGameCredits.json", {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": "#0d0a24"}]},
        canvas]})


def main():
    popup_layer("PopupLayer", [talk_popup(), low_credits_popup(), message_popup(), new_game_popup(), rate_popup()],
                "The popup layer a menu scene includes as {\"template\": \"Objects/Popups/PopupLayer\"}: a canvas "
                "above the scene's own interface with the popup manager, the dimming image and the standard popups.")
    popup_layer("TalkLayer", [talk_popup(), message_popup()],
                "The popup layer of level scenes ({\"template\": \"Objects/Popups/TalkLayer\"}): the talk dialog "
                "(the campaign's closing dialog) and the message popup, without the rate popup.")
    for i in range(4):
        story_animation(i)
    story_scene()
    credits_scene()


if __name__ == "__main__":
    main()
