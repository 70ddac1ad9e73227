error("this class does not compile")
