return class("SweepStage")
