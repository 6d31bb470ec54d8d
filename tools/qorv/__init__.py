"""The library behind the build-time generators."""
