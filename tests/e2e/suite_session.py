"""What the game runs as."""

from game import GameCase


class Session(GameCase):
    """What the game runs as: on an X server wherever one answers, a Wayland session's too."""

    def test_runs_on_the_x_server(self):
        self.assertEqual(self.game.toolkit_platform(), ["xcb"])
        self.assertTrue(self.game.wid)
