"""The whole program under one window manager."""

import os
import subprocess
import time

from board import FACE, PANEL, START_CLIENT, closed_cell, flagged_cell, opened_cell
from display import SCREEN_H, SCREEN_W, Screen, active_window, edit_text_width, frame_extents, geometry, key, message_width, set_clipboard, settled_frame, steady, window_property, windows_named
from game import ABOUT, Game, GameCase, SETTINGS, TITLE
from harness import config, made_folder, run, wait_until


class E2E(GameCase):
    """The whole program, under one window manager."""

    def test_start_window(self):
        self.assertEqual(run("xdotool", "getwindowname", str(self.game.wid)).strip(), TITLE)
        self.assertEqual(self.game.client_size(), START_CLIENT)
        self.expect_centred(self.game.wid)
        ox, oy = self.game.refresh_origin()
        shot = Screen()
        for y in range(PANEL, START_CLIENT[1]):
            for x in range(START_CLIENT[0]):
                self.assertEqual(shot.at(ox + x, oy + y), FACE, "nothing is drawn under the panel")
        self.assertTrue(any(sum(shot.at(ox + x, oy + y)) < 200 for x in range(8, 40) for y in range(8, 30)),
                        "the mine counter shows its text")

    def test_new_game_fits_centres_and_paints_closed_cells(self):
        self.game.new_game()
        self.wait_client(180)
        self.assertEqual(self.game.client_size(), (180, 219))
        self.expect_centred(self.game.wid)
        self.expect_cells(None, self.all_cells(), closed_cell)

    def test_left_press_opens_and_right_press_flags(self):
        self.settings(mines="5")
        self.wait_client(180)
        self.game.press(3, 4, button=3)
        self.expect_cells(None, [(3, 4)], flagged_cell)
        self.expect_cells(None, [(4, 4)], closed_cell)
        self.settings(mines="0")
        self.game.press(5, 5, button=1)
        self.expect_cells(None, self.all_cells(), opened_cell)
        if config.screenshot:
            self.make_screenshot()

    def make_screenshot(self):
        self.settings(mines="10")
        self.game.press(5, 5, button=3)
        self.game.press(6, 4, button=3)
        for cx, cy in ((1, 1), (9, 9)):
            self.game.press(cx, cy)
        time.sleep(0.3)
        x, y, w, h = geometry(self.game.wid)
        left, right, top, bottom = frame_extents(self.game.wid)
        subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w + left + right, h + top + bottom,
                        x - left, y - top), "+repage", config.screenshot], check=True, env=config.env)

    def test_double_click_delivers_two_presses(self):
        self.settings(mines="5")
        self.wait_client(180)
        self.game.press(6, 6, button=3, repeat=2)
        time.sleep(0.5)
        self.expect_cells(Screen(), [(6, 6)], closed_cell)  # placed, then removed
        self.game.press(6, 6, button=3, repeat=1)
        self.expect_cells(None, [(6, 6)], flagged_cell)

    def test_presets_through_the_menu_bar(self):
        self.game.menu(1, 2)  # Доска → Средняя
        self.wait_client(400)
        self.assertEqual(self.game.client_size(), (400, 439))
        self.expect_centred(self.game.wid)
        self.game.menu(1, 3)  # Доска → Большая
        self.wait_fitted()
        self.game.menu(1, 1)  # Доска → Маленькая
        self.wait_client(180)
        self.game.menu(0, 1)  # Игра → Легко: 8 mines, so 8 flags and no ninth
        time.sleep(0.3)
        cells = [(x, 1) for x in range(1, 10)]
        for cx, cy in cells:
            self.game.press(cx, cy, button=3)
        self.expect_cells(None, cells[:8], flagged_cell)
        self.expect_cells(Screen(), cells[8:], closed_cell)

    def test_a_board_taller_than_the_screen_scrolls_to_its_last_row(self):
        self.game.menu(1, 3)  # Доска → Большая: 800 x 839 under the menu bar, taller than the screen
        gx, gy, gw, gh = self.wait_fitted()
        self.expect_centred(self.game.wid)
        self.expect_cells(None, [(1, 1), (40, 1)], closed_cell)  # the top of the board shows first

        def last_row(shot, cx):
            x0, y0 = gx + (cx - 1) * 20, gy + gh - 20
            return [[shot.at(x0 + i, y0 + j) for i in range(20)] for j in range(20)]

        def shows(cx, pattern):
            return lambda shot: all(last_row(shot, cx)[j][i] == pattern(i, j) for j in range(20) for i in range(20))

        # The wheel over the board scrolls it down to its last row.
        self.game.point_at(gx + 400, gy + gh // 2)
        for _ in range(60):
            if shows(1, closed_cell)(Screen()) and shows(40, closed_cell)(Screen()):
                break
            run("xdotool", "click", "5")
        wait_until(lambda: shows(40, closed_cell)(Screen()), what="the last row scrolled into view")
        # A press there reaches the cell it visibly hits.
        self.game.point_at(gx + 10, gy + gh - 10)
        run("xdotool", "click", "3")
        wait_until(lambda: shows(1, flagged_cell)(Screen()), what="the last row's first cell flagged")
        # Back up to the panel, and a board that fits has the exact size again.
        self.game.point_at(gx + 400, gy + gh // 2)
        for _ in range(60):
            if self.game.origin():
                break
            run("xdotool", "click", "4")
        self.game.menu(1, 1)  # Доска → Маленькая
        self.wait_client(180)
        self.assertEqual(self.game.client_size(), (180, 219))

    def test_the_toolkit_s_own_options_are_honoured(self):
        """The player's style sheet, given on the command line as to any program of the toolkit's."""
        if config.wine:
            self.skipTest("the toolkit's command-line options are Qt's")
        sheet = os.path.join(made_folder("kelmora-style-"), "magenta.qss")
        with open(sheet, "w") as f:
            f.write("QToolButton { background: rgb(255, 0, 255); }")
        self.game.close()
        self.game = Game(args=["-stylesheet", sheet])
        ox, oy = self.game.refresh_origin()
        shot = Screen()
        magenta = sum(r > 200 and g < 160 and b > 200 for r, g, b in
                      (shot.at(ox + x, oy + y) for x in range(80, 150) for y in range(8, 31)))
        self.assertGreater(magenta, 500, "the button is not drawn by the player's style sheet")

    def test_radio_items_check_one_of_their_group(self):
        # Доска: Маленькая, Средняя, Большая, Настроить; the side's radio mark follows the preset chosen.
        self.assertEqual(self.game.menu_marks(1), (True, False, False, False))
        self.game.menu(1, 2)  # Средняя
        self.wait_client(400)
        self.assertEqual(self.game.menu_marks(1), (False, True, False, False))

    def test_settings_dialog_reads_hexadecimal(self):
        wid = self.open_dialog()
        self.expect_centred(wid)
        self.expect_drawn(wid, "the settings dialog", white=3 * 60 * 15)  # three edit boxes
        self.type_into_box(wid, 28, "$14")
        key("Return")
        self.wait_client(400)
        self.assertEqual(self.game.client_size(), (400, 439))
        self.expect_centred(self.game.wid)

    def test_a_bad_value_raises_the_error_box(self):
        wid = self.open_dialog(via_game_menu=True)
        self.type_into_box(wid, 92, "abc")
        key("Return")
        box = wait_until(lambda: [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                         what="the error box")[0]
        wait_until(lambda: active_window() == box, what="the error box to take the focus")
        self.assertFalse(windows_named("^" + SETTINGS + "$"), "the dialog closed before the error box")

        def red_pixels(shot):
            x, y, w, h = geometry(box)
            return sum(1 for i in range(0, min(w, 80)) for j in range(h)
                       if (lambda p: p[0] > 150 and p[1] < 80 and p[2] < 80)(shot.at(x + i, y + j)))
        self.assertGreater(wait_until(lambda: steady(red_pixels), what="the box drawn"), 100, "the stop icon")
        key("ctrl+c")  # the box copies its caption and text
        copied = wait_until(lambda: run("xclip", "-o", "-selection", "clipboard", check=False), what="the copy")
        self.assertIn(TITLE, copied)
        self.assertIn("'abc' is not a valid integer value.", copied)
        key("Return")
        wait_until(lambda: not [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                   what="the error box to close")
        self.assertEqual(self.game.client_size(), START_CLIENT, "nothing changed")

    def error_box_for(self, top, text, paste=False):
        """Types (or pastes) the text into the dialog's box at that top edge and confirms: the error box."""
        wid = self.open_dialog()
        if paste:
            set_clipboard(text)
            x, y, w, h = geometry(wid)
            run("xdotool", "mousemove", str(x + 150), str(y + top + 10), "click", "1")
            key("ctrl+a", "ctrl+v")
        else:
            self.type_into_box(wid, top, text)
        key("Return")
        box = wait_until(lambda: [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                         what="the error box", timeout=20)[0]
        wait_until(lambda: active_window() == box, what="the error box to take the focus")
        return box

    def copied_from(self, box):
        set_clipboard("")
        key("ctrl+c")
        return wait_until(lambda: run("xclip", "-o", "-selection", "clipboard", check=False), what="the copy")

    def typed_and_shown(self, text):
        """Ink widths of 'text' (in quotes) as the edit box draws it, and of the error box's message for text."""
        dialog = self.open_dialog()
        self.type_into_box(dialog, 28, "'%s'" % text)
        key("Tab")  # the caret leaves the box
        typed = wait_until(lambda: steady(lambda shot: edit_text_width(shot, dialog, 28)), what="the typed text")
        self.type_into_box(dialog, 28, text)
        key("Return")
        box = wait_until(lambda: [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                         what="the error box")[0]
        try:
            wait_until(lambda: active_window() == box, what="the error box to take the focus")
            return typed, wait_until(lambda: steady(lambda shot: message_width(shot, box)), what="the message")
        finally:
            key("Return")
            wait_until(lambda: not [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                       what="the error box to close")

    def test_the_error_box_shows_markup_as_typed(self):
        if config.wine:
            self.skipTest("the platform's message box has a face of its own, not the edit box's: the widths do not compare")
        # The message quotes the text between apostrophes; the edit box draws the same face and size
        # as typed. So the message is as much wider than a plain one's as the quoted text is wider there.
        # Read as markup, tags and entities would shrink or vanish and repeated spaces collapse.
        typed_plain, shown_plain = self.typed_and_shown("x")
        for text in ("<b>1</b>", "&lt;1", "1   2", "&lt;1   2"):
            with self.subTest(text=text):
                typed, shown = self.typed_and_shown(text)
                expected = shown_plain + typed - typed_plain
                self.assertLessEqual(abs(shown - expected), 2, "%r: message %d px wide, as typed %d px" % (
                    text, shown, expected))

    def test_a_pasted_huge_side_is_quoted_whole_in_a_box_that_fits(self):
        for count in (40000, 1000000):
            with self.subTest(digits=count):
                digits = "7" * count
                box = self.error_box_for(28, digits, paste=True)
                x, y, w, h = settled_frame(box)
                self.assertTrue(x >= 0 and y >= 0 and x + w <= SCREEN_W and y + h <= SCREEN_H,
                                "the box (%d, %d, %d x %d) runs off the screen" % (x, y, w, h))
                self.assertIn("'%s' is not a valid integer value." % digits, self.copied_from(box))
                key("Return")
                wait_until(lambda: not [v for v in windows_named("^" + TITLE + "$") if v != self.game.wid],
                           what="the error box to close")

    def test_every_window_carries_the_program_icon(self):
        main_icon = window_property(self.game.wid, "_NET_WM_ICON")
        # Wine hands the window manager the icon's small and large system sizes.
        self.assertIn("Icon (32 x 32)" if config.wine else "Icon (64 x 64)", main_icon)
        if config.wine:
            return  # on Windows a dialog's frame carries no icon
        dialog = self.open_dialog()
        self.assertEqual(window_property(dialog, "_NET_WM_ICON"), main_icon, "the settings dialog")
        key("Escape")
        wait_until(lambda: not windows_named("^" + SETTINGS + "$"), what="the dialog to close")
        self.game.menu(2, 1)
        about = wait_until(lambda: (windows_named("^" + ABOUT + "$") or [None])[0], what="the About box")
        self.assertEqual(window_property(about, "_NET_WM_ICON"), main_icon, "the About box")
        key("Return")
        wait_until(lambda: not windows_named("^" + ABOUT + "$"), what="the About box to close")
        box = self.error_box_for(92, "abc")
        self.assertEqual(window_property(box, "_NET_WM_ICON"), main_icon, "the error box")
        key("Return")

    def test_about_box_closes_with_enter_not_escape(self):
        self.game.menu(2, 1)
        about = "^" + ABOUT + "$"
        wid = wait_until(lambda: (windows_named(about) or [None])[0], what="the About box")
        wait_until(lambda: active_window() == wid, what="the About box to take the focus")
        self.expect_centred(wid)
        self.expect_drawn(wid, "the About box")
        key("Escape")
        time.sleep(0.4)
        self.assertTrue(windows_named(about), "Escape leaves the box open")
        key("Return")
        wait_until(lambda: not windows_named(about), what="the About box to close")

    def test_only_the_main_window_s_close_ends_the_program(self):
        # Alt+F4 is openbox's own close: the window manager asks the window to close.
        self.open_dialog()
        key("alt+F4")
        wait_until(lambda: not windows_named("^" + SETTINGS + "$"), what="the dialog to close")
        self.game.menu(2, 1)
        about = wait_until(lambda: (windows_named("^" + ABOUT + "$") or [None])[0], what="the About box")
        wait_until(lambda: active_window() == about, what="the About box to take the focus")
        key("alt+F4")
        wait_until(lambda: not windows_named("^" + ABOUT + "$"), what="the About box to close")
        self.assertIsNone(self.game.proc.poll(), "closing a dialog ended the program")
        wait_until(lambda: active_window() == self.game.wid, what="the main window to take the focus back")
        key("alt+F4")
        wait_until(lambda: self.game.proc.poll() is not None, what="the program to end")
        self.assertEqual(self.game.proc.returncode, 0)

    def test_a_close_from_outside_while_a_menu_is_open_ends_the_program(self):
        # What a taskbar's or a pager's Close sends, and on Windows what taskkill sends: the
        # window is asked to close while the menu's own loop runs.
        ways = {"the window manager's close": lambda: run("wmctrl", "-i", "-c", str(self.game.wid))}
        if config.wine:
            ways["taskkill"] = lambda: run("wine", "taskkill", "/im", os.path.basename(config.binary))
        for i, (way, close) in enumerate(ways.items()):
            with self.subTest(way=way):
                if i:
                    self.game = Game()
                popup = self.game.open_menu(1)
                close()
                wait_until(lambda: self.game.proc.poll() is not None, timeout=15, what="the program to end")
                self.assertEqual(self.game.proc.returncode, 0)
                self.assertFalse(str(popup) in run("xdotool", "search", "--onlyvisible", "--name", ".", check=False)
                                 .split(), "the menu stayed on the screen")

    def test_a_main_window_destroyed_from_outside_ends_the_program(self):
        if config.wine:
            self.skipTest("an X window destroyed behind Wine's back is no Windows event")
        for with_dialog in (False, True):
            with self.subTest(with_dialog=with_dialog):
                if with_dialog:
                    self.game = Game()
                    self.open_dialog()
                run("xdotool", "windowclose", str(self.game.wid))  # the X window destroyed, as by another client
                wait_until(lambda: self.game.proc.poll() is not None, what="the program to end")
                self.assertEqual(self.game.proc.returncode, 0)

    def test_the_panel_over_a_narrow_board_and_after_widening(self):
        def panel(shot, width):
            ox, oy = self.game.origin_now
            return [[shot.at(ox + x, oy + y) for x in range(width)] for y in range(PANEL)]

        def button(rows, left):
            return [row[left:left + 73] for row in rows[8:35]]

        self.game.new_game()
        self.wait_client(180)
        ox, oy = self.game.origin_now
        run("xdotool", "mousemove", str(ox + 90), str(oy + 120))  # off the button, which lights up under it
        alone = wait_until(lambda: steady(lambda shot: button(panel(shot, 180), 53)), what="the button")
        # 9 cells of 9 pixels: both counters reach under the button, which covers them.
        self.settings(size="9")
        self.wait_client(81)
        narrow = wait_until(lambda: steady(lambda shot: panel(shot, 81)), what="the narrow panel")
        self.save_shot("narrow-board")
        self.assertEqual(button(narrow, 4), alone, "the button on the narrow board")
        # Widened from there by the dialog, then narrowed and widened again by the menu (the menu bar
        # wraps onto more rows on the narrow board).
        for widen, width in ((lambda: self.settings(side="40", via_game_menu=True), 360), (lambda: self.game.menu(1, 2), 180),
                             (lambda: self.game.menu(1, 3), 360)):
            widen()
            self.wait_client(width)
            rows = wait_until(lambda: steady(lambda shot: panel(shot, width)), what="the panel")
            for y in (2, 37):
                stale = [x for x in range(1, width - 1) if rows[y][x] != FACE]
                self.assertEqual(stale, [], "panel row %d at a width of %d" % (y, width))
        self.save_shot("widened-panel")

    def save_shot(self, name):
        """The main window as the screen shows it now, into the folder E2E_SHOTS names, if any."""
        folder = os.environ.get("E2E_SHOTS")
        if not folder:
            return
        x, y, w, h = geometry(self.game.wid)
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                        os.path.join(folder, "%s-%s.png" % (name, "wine" if config.wine else "qt"))], check=True, env=config.env)

    def test_the_board_survives_being_covered(self):
        self.game.new_game()
        self.wait_client(180)
        self.game.press(2, 2, button=3)
        self.expect_cells(None, [(2, 2)], flagged_cell)
        ox, oy = self.game.refresh_origin()
        before = Screen()
        self.expect_cells(before, [(2, 2)], flagged_cell)
        self.expect_cells(before, [(1, 1)], closed_cell)
        cover = subprocess.Popen(["xmessage", "-name", "cover", "-title", "cover", "-geometry",
                                  "300x300+%d+%d" % (ox - 20, oy + 20), "cover"], env=config.env)
        try:
            wait_until(lambda: windows_named("^cover$"), what="the covering window")
            time.sleep(0.4)
            covered = Screen()
            self.assertNotEqual(covered.at(ox + 30, oy + 49), before.at(ox + 30, oy + 49), "the board is covered")
        finally:
            cover.kill()
            cover.wait()
        time.sleep(0.5)
        # Minimised and restored: the window system has the whole window painted anew.
        run("xdotool", "windowminimize", "--sync", str(self.game.wid))
        run("xdotool", "windowactivate", "--sync", str(self.game.wid))
        time.sleep(0.5)
        after = Screen()
        for y in range(PANEL, 219):
            for x in range(180):
                self.assertEqual(after.at(ox + x, oy + y), before.at(ox + x, oy + y), "pixel %d,%d" % (x, y))
